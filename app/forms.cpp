/*
 * Defines the window pointers, null until CreateForms() sets them.
 */
#include "app/forms.h"

namespace tabrosa {

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TInfoForm* InfoForm = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;

}  // namespace tabrosa
