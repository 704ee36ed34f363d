#pragma once

#include "AnsiString.h"
#include "Component.h"

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

class TControl;

// A top-level window owned by a component, usually the application object.
// The window's layout comes from the form description that a derived form
// applies in its constructor, in pixels at 96 dots per inch; the form lays
// itself and its controls out at the dots per inch of its monitor, and
// again when it moves to another. Closing the application's main form hides
// it and ends the application's message loop; the window goes with the
// object.
class TForm : public TComponent {
public:
    explicit TForm(TComponent* Owner);
    ~TForm() override;

    // The client area's size and the window's place on the screen.
    void SetBounds(int Left, int Top, int ClientWidth, int ClientHeight);
    void Caption(const AnsiString& Text);
    // The font of the form and its controls.
    void Font(const AnsiString& Family, int Points);
    // Tab moves the focus through Controls in this order.
    void TabOrder(std::initializer_list<TControl*> Controls);

    void Show(int How);
    bool Visible() const { return ::IsWindowVisible(FHandle) != 0; }

    HWND Handle() const { return FHandle; }
    UINT Dpi() const { return FDpi; }
    HFONT FontHandle() const { return FFont; }
    // The tool tip control that shows the hints of the form's controls.
    HWND HintWindow();

    // For TControl: the controls laid out with the form.
    void Add(TControl& Control);
    void Remove(TControl& Control);

private:
    static LRESULT CALLBACK Proc(HWND Window, UINT Code, WPARAM W, LPARAM L);
    LRESULT Message(UINT Code, WPARAM W, LPARAM L);
    // Lays the window, its font and its controls out at Dpi.
    void FollowDpi(UINT Dpi);
    void PlaceWindow();
    void MakeFont();

    HWND FHandle = nullptr;
    HWND FHints = nullptr;
    HFONT FFont = nullptr;
    UINT FDpi = 96;
    // The window's place and the client area's size, at 96 dots per inch.
    int FLeft = CW_USEDEFAULT, FTop = CW_USEDEFAULT, FClientWidth = 320, FClientHeight = 240;
    std::wstring FFontFamily = L"MS Shell Dlg";
    int FFontPoints = 8;
    std::vector<TControl*> FControls;
};
