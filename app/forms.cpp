#include "forms.h"

#include "placeholder_windows.h"
#include "tform1.h"
#include "tform2.h"

TForm1* Form1 = nullptr;
TForm2* Form2 = nullptr;
TInfoForm* InfoForm = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;

void CreateForms() {
  Form1 = new TForm1;
  Form2 = new TForm2;
  InfoForm = new TInfoForm;
  Form3 = new TForm3;
  Form4 = new TForm4;
}

namespace {
template <typename T>
void Destroy(T*& form) {
  delete form;
  form = nullptr;
}
}  // namespace

void DestroyForms() {
  Destroy(Form4);
  Destroy(Form3);
  Destroy(InfoForm);
  Destroy(Form2);
  Destroy(Form1);
}
