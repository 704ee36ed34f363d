#include "fMain.h"

#include "RawDataFile.h"
#include "Report.h"
#include "ui_fMain.h"

#include <memory>

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Ui::TForm1 Description;
    Description.setupUi(this);
    Button1 = Description.Button1;
    ListBox1 = Description.ListBox1;
    Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    ListBox1->Clear();
    const auto Data = std::make_unique<TRawDataFile>("TEST.TXT");
    // One batch: the view takes a million lines at once, not one by one.
    ListBox1->Items->AddText([&](const auto& Add) { WriteReport(*Data, ConversionSettings::Default().Threads, Add); });
}
