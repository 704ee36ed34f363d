#pragma once

#include "Application.h"
#include "ListFixtures.h"
#include "WorkedExample.h"
#include "WorkingDirectory.h"
#include "fMain.h"

#include <gtest/gtest.h>

#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

// The application object on Qt's offscreen platform, in a fresh working
// directory, with the errors it would show collected instead.
class ApplicationFixture : public ::testing::Test {
protected:
    struct ShownError {
        AnsiString Title;
        AnsiString Message;
    };

    ApplicationFixture() {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        App.Initialize();
        DefaultDisplay = App.OnShowError;
        App.OnShowError = [this](const AnsiString& Title, const AnsiString& Message) {
            Shown.push_back({Title, Message});
        };
    }

    std::vector<AnsiString> ShownMessages() const {
        std::vector<AnsiString> Messages;
        for (const ShownError& Error : Shown) Messages.push_back(Error.Message);
        return Messages;
    }

    static constexpr const char* kExecutableName = "rawdatafile_ui_tests";

    WorkingDirectory Dir;
    int Argc = 1;
    char Name[32] = "rawdatafile_ui_tests";
    char* Argv[2] = {Name, nullptr};
    TApplication App{Argc, Argv};
    ErrorDisplay DefaultDisplay;
    std::vector<ShownError> Shown;
};

// The main form created and shown as the program does it.
class FormFixture : public ApplicationFixture {
protected:
    FormFixture() {
        App.CreateForm(Form1);
        Form1->show();
    }
    ~FormFixture() override { Form1 = nullptr; }

    static void ClickButton1() { QTest::mouseClick(Form1->Button1, Qt::LeftButton); }

    // The rows the list box shows.
    static std::vector<std::string> ListedItems() { return DisplayTexts(*Form1->ListBox1->model()); }

    static inline const std::string kWorkedExample = WorkedExample::Table();
    static std::vector<std::string> WorkedExampleReport() { return WorkedExample::ReportLines(); }
};
