// Making and ending the program's five windows.
#pragma once

namespace tabrosa {

// Creates the five windows, hidden, in the order Form1, Form2, InfoForm, Form3, Form4.
void CreateForms();
// Destroys them in the opposite order.
void DestroyForms();

}  // namespace tabrosa
