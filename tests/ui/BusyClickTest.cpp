// A click that waits for a named pipe's writer: meanwhile the window goes on
// answering and Button1 takes no further clicks; once the table comes, the
// click lists it, and the button takes clicks, and the focus, again.

#include "UiFixtures.h"

#include <QTimer>

#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace std::chrono_literals;

class BusyClickTest : public FormFixture {
protected:
    BusyClickTest() {
        EXPECT_EQ(::mkfifo("TEST.TXT", 0600), 0);
        const TNotifyEvent Click = Form1->Button1->OnClick;
        Form1->Button1->OnClick = [this, Click](TObject* Sender) {
            ++Clicks;
            Busy = true;
            Click(Sender);
            Busy = false;
        };
        // Where the click holds up the UI thread, the table still comes, late.
        Rescuer = std::thread([this] {
            std::unique_lock Held(Lock);
            if (!FedOrEnded.wait_for(Held, 3s, [this] { return Fed || Ended; })) {
                Held.unlock();
                Feed();
            }
        });
    }
    ~BusyClickTest() override {
        {
            const std::lock_guard Held(Lock);
            Ended = true;
        }
        FedOrEnded.notify_all();
        Rescuer.join();
    }

    // Writes the worked example into the pipe, once; waits for its reader.
    void Feed() {
        std::call_once(Feeding, [] {
            const int Pipe = ::open("TEST.TXT", O_WRONLY);
            const std::string Table = kWorkedExample;
            EXPECT_EQ(::write(Pipe, Table.data(), Table.size()), static_cast<ssize_t>(Table.size()));
            ::close(Pipe);
        });
        {
            const std::lock_guard Held(Lock);
            Fed = true;
        }
        FedOrEnded.notify_all();
    }

    // Runs Check once the click waits for the writer, and feeds the pipe a
    // little later. Where the click holds up the UI thread, the timers run
    // after it, and Check not at all.
    void WhileWaiting(std::function<void()> Check) {
        QTimer::singleShot(100ms, Form1->Button1, [this, Check] {
            SeenWhileBusy = Busy;
            if (Busy) Check();
        });
        QTimer::singleShot(300ms, Form1->Button1, [this] { Feed(); });
    }

    int Clicks = 0;
    bool Busy = false;
    bool SeenWhileBusy = false;
    std::once_flag Feeding;
    std::mutex Lock;
    std::condition_variable FedOrEnded;
    bool Fed = false;
    bool Ended = false;
    std::thread Rescuer;
};

TEST_F(BusyClickTest, ButtonRefusesClicksUntilTheClickHasEnded) {
    bool EnabledWhileBusy = true;
    WhileWaiting([&] {
        EnabledWhileBusy = Form1->Button1->isEnabled();
        QTest::mouseClick(Form1->Button1, Qt::LeftButton);
        QTest::keyClick(Form1->Button1, Qt::Key_Space);
    });
    ClickButton1();
    QCoreApplication::processEvents();

    EXPECT_TRUE(SeenWhileBusy) << "the window did not answer while the click waited for the writer";
    EXPECT_FALSE(EnabledWhileBusy);
    EXPECT_EQ(Clicks, 1);
    EXPECT_TRUE(Form1->Button1->isEnabled());
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
    EXPECT_TRUE(Shown.empty()) << ShownMessages().front();
}

// Counts the paint events Watched gets while the click is busy.
class PaintCount : public QObject {
public:
    PaintCount(QWidget& Watched, const bool& Busy) : FBusy(Busy) { Watched.installEventFilter(this); }
    int WhileBusy = 0;

protected:
    bool eventFilter(QObject* /*Watched*/, QEvent* Event) override {
        if (Event->type() == QEvent::Paint && FBusy) ++WhileBusy;
        return false;
    }

private:
    const bool& FBusy;
};

TEST_F(BusyClickTest, WindowRepaintsWhileTheClickWaits) {
    PaintCount Paints(*Form1->ListBox1->viewport(), Busy);
    WhileWaiting([&] { Form1->ListBox1->viewport()->update(); });
    ClickButton1();
    EXPECT_TRUE(SeenWhileBusy);
    EXPECT_GT(Paints.WhileBusy, 0);
    EXPECT_EQ(ListedItems(), WorkedExampleReport());
}

TEST_F(BusyClickTest, FocusedButtonHasTheFocusAgainAfterTheClick) {
    Form1->activateWindow();
    Form1->Button1->setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    ASSERT_TRUE(Form1->Button1->hasFocus());
    bool FocusedWhileBusy = true;
    WhileWaiting([&] { FocusedWhileBusy = Form1->Button1->hasFocus(); });
    QTest::keyClick(Form1->Button1, Qt::Key_Return);
    EXPECT_TRUE(SeenWhileBusy);
    EXPECT_FALSE(FocusedWhileBusy);
    EXPECT_TRUE(Form1->Button1->hasFocus());
}

}  // namespace
