// The program's five windows. Each is one instance for the whole run, reached by its name
// from every part of the program; only Form1 is visible at start. form_lifetime.h makes and
// ends them.
#pragma once

namespace tabrosa {

class TForm1;
class TForm2;
class TInfoForm;
class TForm3;
class TForm4;

extern TForm1* Form1;        // the main window
extern TForm2* Form2;        // Options
extern TInfoForm* InfoForm;  // About box
extern TForm3* Form3;        // statistics
extern TForm4* Form4;        // Project

}  // namespace tabrosa
