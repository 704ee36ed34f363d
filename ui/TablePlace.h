#pragma once

#include "AnsiString.h"

class TButton;
class TListBox;

// The table that a click converts, named to the user by its full path so
// that the window says where it works.
class TablePlace {
public:
    // FileName in the current directory.
    explicit TablePlace(const AnsiString& FileName);

    // The hints of both name the table; Button shows its hint as a tool
    // tip. List's accessible name says what it lists.
    void Describe(TButton& Button, TListBox& List) const;

    bool Exists() const;

    // Says beside Button, for a few seconds, which file was looked for and
    // that the report is empty.
    void NoteMissing(TButton& Button) const;
    // Takes back what NoteMissing said, for a click that has yet to look.
    void ForgetMissing(TButton& Button) const;

private:
    AnsiString FFileName;
    AnsiString FFullPath;
};
