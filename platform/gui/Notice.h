#pragma once

#include "AnsiString.h"

class QWidget;

// How long a notice stays, unless the user moves on first.
constexpr int kNoticeMilliseconds = 5000;

// Shows Text as a tool tip just below Control for kNoticeMilliseconds: a word
// to the user that asks for nothing, unlike a modal box.
void ShowNotice(QWidget& Control, const AnsiString& Text);
