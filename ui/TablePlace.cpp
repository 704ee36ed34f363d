#include "TablePlace.h"

#include "Button.h"
#include "ListBox.h"
#include "Messages.h"
#include "Notice.h"
#include "QtText.h"
#include "RawDataFile.h"
#include "SysUtils.h"

#include <cctype>

TablePlace::TablePlace(const AnsiString& FileName) : FFileName(FileName), FFullPath(ExpandFileName(FileName)) {}

void TablePlace::Describe(TButton& Button, TListBox& List) const {
    const QString Converts = ToVisibleQString("Converts " + FFullPath + " into " + TRawDataFile::kScratchFileName);
    // A tool tip that looks like markup is shown as rich text: given as rich
    // text of its own, a folder's name shows its characters as they are.
    Button.setToolTip("<p style='white-space:pre'>" + Converts.toHtmlEscaped() + "</p>");
    Button.setAccessibleDescription(Converts);
    List.setAccessibleName("Report");
    List.setAccessibleDescription(
        ToVisibleQString("The report of " + FFullPath + ", as read back from " + TRawDataFile::kScratchFileName));
}

bool TablePlace::Exists() const { return FileExists(FFileName); }

void TablePlace::NoteMissing(TButton& Button) const {
    AnsiString Notice = Messages::NoTable(FFullPath);
    Notice[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Notice[0])));  // a sentence of its own
    ShowNotice(Button, Notice);
}

void TablePlace::ForgetMissing(TButton& Button) const { HideNotice(Button); }
