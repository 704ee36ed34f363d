/*
 * Checks a folder and enters it, each function giving back the text of the refusal, or nothing on
 * success.
 */
#include "StartFolder.h"

#include "Folders.h"
#include "Handles.h"
#include "Messages.h"

#include <string>

namespace {

AnsiString Named(std::string_view Folder) {
    const std::string Path(Folder);
    return "'" + Path + "'";
}

}  // namespace

std::optional<AnsiString> NotAFolder(std::string_view Folder) {
    const std::string Path(Folder);
    switch (WhatNameLeadsTo(Path.c_str())) {
    case NameLeadsTo::Nothing:
        // The system's last error still belongs to the lookup above, so no other system call may
        // come between them.
        return Named(Folder) + " is not a folder: " + Messages::SystemReason(LastSystemError());
    case NameLeadsTo::File:
        // The name was found here, so there is no system error to add.
        return Named(Folder) + " is not a folder";
    case NameLeadsTo::Folder:
        break;
    }
    return std::nullopt;
}

std::optional<AnsiString> EnterStartFolder(std::string_view Folder) {
    if (!EnterFolder(std::string(Folder).c_str())) {
        return "cannot work in the folder " + Named(Folder) + ": " + Messages::SystemReason(LastSystemError());
    }
    return std::nullopt;
}
