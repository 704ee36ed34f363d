#pragma once

#include "Button.h"
#include "Component.h"
#include "Form.h"
#include "ListBox.h"
#include "ReportLines.h"
#include "ValueLineFormat.h"

// The main window. A click on Button1 converts "TEST.TXT" in the current
// directory and lists its report in ListBox1.
class TForm1 : public TForm {
public:
    TButton* Button1;
    TListBox* ListBox1;
    void Button1Click(TObject* Sender);

    // Lays the form out from its description, fMain.ui.
    explicit TForm1(TComponent* Owner);
};

extern TForm1* Form1;

// The report's line of a row, formed when the list shows it.
inline const ValueLineFormat kReportRowLine{&ReportLines::WriteRowLine, ReportLines::kMaxRowLine};
