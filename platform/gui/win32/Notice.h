#pragma once

#include "AnsiString.h"

class TControl;

// How long a notice stays.
constexpr int kNoticeMilliseconds = 5000;

// Shows Text, as VisibleText shows it, in a tool tip just below Control for
// kNoticeMilliseconds: a word to the user that asks for nothing, unlike a
// modal box. A tool tip that tracks its place, which stays whatever takes the
// focus or the pointer meanwhile; a notice shown at Control before gives way
// to it.
void ShowNotice(TControl& Control, const AnsiString& Text);

// Takes away the notice showing at Control, if any.
void HideNotice(TControl& Control);
