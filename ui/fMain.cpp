#include "fMain.h"

#include "OutOfMemory.h"
#include "RawDataFile.h"
#include "ReportLines.h"
#include "TablePlace.h"
#include "ui_fMain.h"

#include <memory>

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
    Ui::TForm1 Description;
    Description.setupUi(this);
    Button1 = Description.Button1;
    ListBox1 = Description.ListBox1;
    // The table's place is said before a click and, when it is missing, after it.
    const TablePlace Table(TRawDataFile::kTableFileName);
    Table.Describe(*Button1, *ListBox1);
    Button1->OnClick = [this, Table](TObject* Sender) {
        Table.ForgetMissing(*Button1);
        const bool HadTable = Table.Exists();
        Button1Click(Sender);
        if (!HadTable) Table.NoteMissing(*Button1);
    };
}

void TForm1::Button1Click(TObject* /*Sender*/) {
    ListBox1->Clear();
    const auto Data = std::make_unique<TRawDataFile>(TRawDataFile::kTableFileName);
    try {
        NamingOutOfMemory("listing the report", [&] {
            ListBox1->Items->AddText(ReportLines::Head(Data->DataCount(), Data->FieldCount()));
            // One Data line per row, listed from column 0 of the rows read a batch at a time.
            ListBox1->Items->AddValueLines(kReportRowLine, 0, Data->DataCount(),
                                           [&](std::int32_t FirstRow, std::int32_t Rows, std::int32_t* Cells) {
                                               Data->ReadColumn(0, FirstRow, Rows, Cells);
                                           });
        });
    } catch (...) {
        ListBox1->Clear();  // a report listed in part would pass for a whole one
        throw;
    }
}
