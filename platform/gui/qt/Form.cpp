/*
 * Makes a parentless widget, hence a window; Owner goes to TComponent alone.
 */
#include "Form.h"

TForm::TForm(TComponent* Owner) : QWidget(nullptr), TComponent(Owner) {}
