#pragma once

#include "AnsiString.h"
#include "Object.h"

#include <windows.h>

class TForm;

// What every control offers beside its own kind: a hint, the text that says
// what the control is for, and its place on the form. Every text given
// here shows as VisibleText shows it, the way of every message. The
// control is a child window of its form, whose messages about it
// (WM_COMMAND, WM_DRAWITEM) it answers.
class TControl : public TObject {
public:
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The control's accessible description, and its tool tip while
    // ShowHint is set.
    const AnsiString& Hint() const { return FHint; }
    void Hint(const AnsiString& Value);
    // Off for a new control: the hint describes it but does not pop up.
    bool ShowHint() const { return FShowHint; }
    void ShowHint(bool Value);

    // Sets the name by which assistive technology calls the control.
    void AccessibleName(const AnsiString& Value);

    // The place on the form's client area, in pixels at 96 dots per inch;
    // the control is laid out at the form's dots per inch.
    void SetBounds(int Left, int Top, int Width, int Height);
    // Lays the control out again at Dpi, with the form's font Font.
    virtual void FollowDpi(UINT Dpi, HFONT Font);

    HWND Handle() const { return FHandle; }
    TForm& Form() const { return FForm; }

    // The control of Window, or nullptr for a window that is none.
    static TControl* Of(HWND Window);

    // The form's messages about the control: a notification (WM_COMMAND)
    // and the drawing of an item (WM_DRAWITEM); true when answered.
    virtual bool Notified(WORD /*Code*/) { return false; }
    virtual bool DrawItem(const DRAWITEMSTRUCT& /*Item*/) { return false; }

protected:
    // A child window of Form of the system's class ClassName.
    TControl(TForm& Form, const wchar_t* ClassName, DWORD Style);
    ~TControl() override;

    // The control's own messages, before the system's class answers them;
    // by default that class's answer.
    virtual LRESULT Message(UINT Code, WPARAM W, LPARAM L);
    LRESULT Default(UINT Code, WPARAM W, LPARAM L);

private:
    static LRESULT CALLBACK Subclassed(HWND Window, UINT Code, WPARAM W, LPARAM L, UINT_PTR Id, DWORD_PTR Data);
    // Gives the form's tool tip control the tip that Hint and ShowHint make.
    void FollowHint();

    TForm& FForm;
    HWND FHandle;
    RECT FBounds{};
    AnsiString FHint;
    bool FShowHint = false;
};
