/*
 * Holds the steps that follow the reading of the command line: PrepareMainForm enters a given
 * folder before it reads the settings and makes the form, and Answer turns a failing output into a
 * message and exit code 1.
 */
#include "WindowSteps.h"

#include "Application.h"
#include "ConversionSettings.h"
#include "MessageLine.h"
#include "ProgramStart.h"
#include "StartFolder.h"
#include "fMain.h"

#include <optional>

namespace WindowSteps {

std::string Usage(std::string_view Options, std::string_view Note) {
    // Options runs straight into "[FOLDER", so it has to end in a blank unless it is empty.
    return std::string("Usage: ") + kProgram + " " + std::string(Options) +
           "[FOLDER | --help | --version]\n"
           "Opens a window whose button converts TEST.TXT in FOLDER (default: the\n"
           "current directory) into TEMP.DAT there and lists the row count, the\n"
           "field count and column 0 of every row." +
           std::string(Note) + "\n";
}

int PrepareMainForm(const CommandLine& Line) {
    if (Line.Folder) {
        if (const std::optional<AnsiString> Refused = EnterStartFolder(*Line.Folder)) {
            Application->ShowException(Exception(*Refused));
            return 2;
        }
        // Without a folder this is not needed, since StartProgram has already checked the files of
        // the current directory.
        if (RefuseStreamsOntoTheFiles(kProgram)) return 1;  // those of the folder entered
    }
    ConversionSettings::Default();  // read once, so that a setting's fault shows now
    Application->CreateForm(Form1);
    return 0;
}

int Answer(CommandLine::Request Ask, const std::string& Usage) {
    try {
        PrintAnswer(Ask, kProgram, Usage);
        return 0;
    } catch (const Exception& Error) {
        WriteMessageLine(kProgram, Error.Message());
        return 1;
    }
}

}  // namespace WindowSteps
