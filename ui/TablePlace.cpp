#include "TablePlace.h"

#include "Button.h"
#include "ListBox.h"
#include "Messages.h"
#include "Notice.h"
#include "RawDataFile.h"
#include "SysUtils.h"

#include <cctype>

TTablePlace::TTablePlace(const AnsiString& FileName) : FFileName(FileName), FFullPath(ExpandFileName(FileName)) {}

void TTablePlace::Describe(TButton& Button, TListBox& List) const {
    Button.Hint("Converts " + FFullPath + " into " + TRawDataFile::kScratchFileName);
    Button.ShowHint(true);
    List.AccessibleName("Report");
    List.Hint("The report of " + FFullPath + ", as read back from " + TRawDataFile::kScratchFileName);
}

bool TTablePlace::Exists() const { return FileExists(FFileName); }

void TTablePlace::NoteMissing(TButton& Button) const {
    AnsiString Notice = Messages::NoTable(FFullPath);
    Notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Notice[0])));  // a sentence of its own
    ShowNotice(Button, Notice);
}

void TTablePlace::ForgetMissing(TButton& Button) const { HideNotice(Button); }
