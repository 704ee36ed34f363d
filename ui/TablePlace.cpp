/*
 * Tells the user which table a click converts, through hints and a notice; the full path is worked
 * out once, at construction, while Exists looks up the name as given at each call.
 */
#include "TablePlace.h"

#include "Button.h"
#include "ListBox.h"
#include "Messages.h"
#include "Notice.h"
#include "RawDataFile.h"
#include "SysUtils.h"

#include <cctype>

TablePlace::TablePlace(const AnsiString& FileName) : FFileName(FileName), FFullPath(ExpandFileName(FileName)) {}

void TablePlace::Describe(TButton& Button, TListBox& List) const {
    Button.Hint("Converts " + FFullPath + " into " + TRawDataFile::kScratchFileName);
    Button.ShowHint(true);
    List.AccessibleName("Report");
    List.Hint("The report of " + FFullPath + ", as read back from " + TRawDataFile::kScratchFileName);
}

bool TablePlace::Exists() const { return FileExists(FFileName); }

void TablePlace::NoteMissing(TButton& Button) const {
    AnsiString Notice = Messages::NoTable(FFullPath);
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    Notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Notice[0])));  // a sentence of its own
    ShowNotice(Button, Notice);
}

void TablePlace::ForgetMissing(TButton& Button) const { HideNotice(Button); }
