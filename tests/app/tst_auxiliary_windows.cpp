// The windows round the main window that decide whether work may start: the splash and its
// choice of the next window, the disclaimer in its two modes and what it stores, and the About
// box's texts, legal notice, sound and system information.

#include "app/AboutTexts.h"
#include "app/Disclaimer.h"
#include "app/DisclaimerRules.h"
#include "app/SoundPlayer.h"
#include "app/SystemInformation.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "shell/AppState.h"
#include "shell/Settings.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLibrary>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace shell;

namespace {
// The default "(none)" tells a key that was never written apart from any value that was stored.
QString storedDisclaimer()
{
    return Settings::read(QStringLiteral("Options"), QStringLiteral("Disclaimer"), QStringLiteral("(none)"));
}
}  // namespace

class tst_AuxiliaryWindows : public QObject {
    Q_OBJECT

private slots:
    // Each test starts with no settings file and a fresh AppState, so nothing one test stores or
    // sets reaches the next; edition NW is the suffix the About box's version label ends with.
    void init()
    {
        QFile::remove(Settings::filePath());
        AppState::instance() = AppState();
        AppState::instance().editionCode = QStringLiteral("NW");
    }

    void disclaimerTextIsJoinedAsItAlwaysRead()
    {
        const QString text = DisclaimerRules::text();
        QVERIFY(text.startsWith("Every effort has been made to make this software as useful and as accurate as "
                                "possible.\r\n The protocols"));
        QVERIFY(text.contains("It is the clinician's ULTIMATE  responsibility to check"));
        QVERIFY(text.contains("in acordance with their wishes.\r\n Click on 'I Agree'"));
        QVERIFY(text.endsWith("terms, or upon 'Exit' if not."));
        // Exactly two CR LF pairs, each followed by a space, as the substrings checked above show.
        QCOMPARE(text.count("\r\n"), 2);
    }

    void storedSettingChoosesTheFirstWindow_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("disclaimer");
        // Only the exact text 0 skips the disclaimer; every other value, including 0 with a blank
        // before it, shows the disclaimer.
        QTest::newRow("agreed for good") << "0" << false;
        QTest::newRow("show each time") << "1" << true;
        // Anything else would once have shown no window at all and ended the program silently.
        QTest::newRow("empty") << "" << true;
        QTest::newRow("two") << "2" << true;
        QTest::newRow("blank before zero") << " 0" << true;
        QTest::newRow("word") << "yes" << true;
    }

    void storedSettingChoosesTheFirstWindow()
    {
        QFETCH(QString, stored);
        QFETCH(bool, disclaimer);
        // Compared as a bool, so the test checks only whether the first window is the disclaimer,
        // not which window it is otherwise.
        QCOMPARE(DisclaimerRules::firstWindow(stored) == DisclaimerRules::FirstWindow::Disclaimer, disclaimer);
    }

    void splashClosesItselfAtTheSeventhTick()
    {
        frmSplash splash;
        QCOMPARE(splash.findChild<QLabel *>("lblProductName")->text(), QString("Tessaly! NW"));
        // The trailing blank after the version is part of the expected label.
        QCOMPARE(splash.findChild<QLabel *>("lblVersion")->text(), QString("Version 1.2.1 "));
        QCOMPARE(splash.findChild<QLabel *>("lblCopyright")->text(), AboutTexts::legalNotice());
        splash.show();
        // Ticks 1 to ticksShown-1 leave the splash open with its result still Rejected; the next
        // tick, number ticksShown, closes it as Accepted.
        for (int tick = 1; tick < frmSplash::ticksShown; ++tick)
            splash.tick();
        QVERIFY(splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Rejected));
        splash.tick();
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void startUpAgreeStoresTheCheckBox_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("stored");
        QTest::newRow("do not show again") << true << "0";
        QTest::newRow("show next time") << false << "1";
    }

    void startUpAgreeStoresTheCheckBox()
    {
        QFETCH(bool, checked);
        QFETCH(QString, stored);
        // Start-up mode shows Agree and Exit and hides OK; the check box starts cleared.
        Disclaimer disclaimer(Disclaimer::Mode::StartUp);
        QCOMPARE(disclaimer.windowTitle(), QString("Quillon Disclaimer"));
        disclaimer.show();
        QVERIFY(disclaimer.findChild<QPushButton *>("Agree")->isVisible());
        QVERIFY(disclaimer.findChild<QPushButton *>("Exit")->isVisible());
        QVERIFY(!disclaimer.findChild<QPushButton *>("OK")->isVisible());
        QVERIFY(!disclaimer.findChild<QCheckBox *>("PermAgree")->isChecked());
        QSignalSpy agreed(&disclaimer, &Disclaimer::agreed);
        QSignalSpy exit(&disclaimer, &Disclaimer::exitChosen);
        disclaimer.findChild<QCheckBox *>("PermAgree")->setChecked(checked);
        disclaimer.findChild<QPushButton *>("Agree")->click();
        QCOMPARE(agreed.count(), 1);
        QCOMPARE(exit.count(), 0);
        // A checked box stores 0 (do not show again); a cleared box stores 1.
        QCOMPARE(storedDisclaimer(), stored);
        QVERIFY(!disclaimer.isVisible());
    }

    void startUpExitEndsWithoutStoring_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Exit button") << "exit";
        QTest::newRow("close box") << "close";
        QTest::newRow("Esc") << "escape";
    }

    void startUpExitEndsWithoutStoring()
    {
        QFETCH(QString, how);
        Disclaimer disclaimer(Disclaimer::Mode::StartUp);
        disclaimer.show();
        // Waits until the window is on screen, so the Esc key press is delivered to a shown
        // window.
        QVERIFY(QTest::qWaitForWindowExposed(&disclaimer));
        disclaimer.findChild<QCheckBox *>("PermAgree")->setChecked(true);
        QSignalSpy agreed(&disclaimer, &Disclaimer::agreed);
        QSignalSpy exit(&disclaimer, &Disclaimer::exitChosen);
        if (how == "exit")
            disclaimer.findChild<QPushButton *>("Exit")->click();
        else if (how == "close")
            disclaimer.close();
        else
            QTest::keyClick(&disclaimer, Qt::Key_Escape);
        // All three ways out emit exitChosen once and no agreed signal.
        QCOMPARE(exit.count(), 1);
        QCOMPARE(agreed.count(), 0);
        // Nothing is stored even though the box was checked before leaving.
        QCOMPARE(storedDisclaimer(), QString("(none)"));
    }

    void reviewShowsTheValueReadAtStartUp_data()
    {
        QTest::addColumn<QString>("readAtStart");
        QTest::addColumn<bool>("checked");
        QTest::newRow("agreed for good") << "0" << true;
        QTest::newRow("show each time") << "1" << false;
    }

    void reviewShowsTheValueReadAtStartUp()
    {
        QFETCH(QString, readAtStart);
        QFETCH(bool, checked);
        AppState::instance().disclaimerSetting = readAtStart;
        // A choice saved since start-up does not change what the review shows.
        Settings::write(QStringLiteral("Options"), QStringLiteral("Disclaimer"), checked ? "1" : "0");
        Disclaimer review(Disclaimer::Mode::Review);
        review.show();
        QCOMPARE(review.findChild<QCheckBox *>("PermAgree")->isChecked(), checked);
        QVERIFY(!review.findChild<QPushButton *>("Agree")->isVisible());
        QVERIFY(!review.findChild<QPushButton *>("Exit")->isVisible());
        QVERIFY(review.findChild<QPushButton *>("OK")->isVisible());
        QSignalSpy exit(&review, &Disclaimer::exitChosen);
        review.findChild<QCheckBox *>("PermAgree")->setChecked(!checked);
        review.findChild<QPushButton *>("OK")->click();
        // OK stores the toggled choice in the form settingFor gives, and the Review mode emits no
        // exit.
        QCOMPARE(storedDisclaimer(), DisclaimerRules::settingFor(!checked));
        QCOMPARE(review.result(), int(QDialog::Accepted));
        QCOMPARE(exit.count(), 0);
    }

    void aboutBoxTexts()
    {
        frmAbout about;
        QCOMPARE(about.windowTitle(), QString("About Tessaly! NW"));
        QCOMPARE(about.findChild<QLabel *>("lblTitle")->text(), QString("Tessaly! NW"));
        QCOMPARE(about.findChild<QLabel *>("lblVersion")->text(), QString("Version 1.2.1 NW"));
        const QString description = about.findChild<QLabel *>("lblDescription")->text();
        QVERIFY(description.contains(". The purpose of Vorlan is to provide full automation and encourage the use of "
                                     "the often off-putting protocols of veterinary medicine. It aims to promote "
                                     "better use of our professional and computer time."));
        QVERIFY(about.findChild<QPushButton *>("cmdOK")->isDefault());
    }

    void aboutCopyrightButtonShowsTheLegalNotice()
    {
        // From here on, messages are recorded by ScriptedMessages and read back through shown()
        // and last() instead of appearing in boxes.
        ScriptedMessages messages;
        frmAbout about;
        // Command1 shows exactly one information message carrying the legal notice under the
        // program's usual message title.
        about.findChild<QPushButton *>("Command1")->click();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().text, AboutTexts::legalNotice());
        QCOMPARE(messages.last().title, QString("Message from Vorlan"));
        QCOMPARE(messages.last().icon, MsgIcon::Information);
    }

    void aboutPlaysItsSoundAfterASecond()
    {
        // The folder holds no sound: nothing plays and nothing is said.
        ScriptedMessages messages;
        // A folder that does not exist, so the requested sound file is missing.
        AppState::instance().appFolder = QDir::tempPath() + QStringLiteral("/no-such-vorlan-folder/");
        frmAbout about;
        QSignalSpy sound(&about, &frmAbout::soundRequested);
        // Half a second in, no sound has been requested yet; the wait below then gives up to two
        // more seconds for the request made after one second.
        QTest::qWait(500);
        QCOMPARE(sound.count(), 0);
        QVERIFY(sound.wait(2000));
        // The request names appFolder with Intro1.wav appended, and the folder's trailing slash
        // makes the join.
        QCOMPARE(sound.first().first().toString(), AppState::instance().appFolder + "Intro1.wav");
        // A missing sound file plays nothing and shows no message.
        QVERIFY(messages.shown().isEmpty());
        // An empty path goes through the same player, which must not fail or show a message.
        SoundPlayer::play(QString());  // no file at all: nothing either
    }

    void theSoundModuleOffersItsPlayer()
    {
        // The program loads the module by this one name; a module that does not offer it would
        // leave every sound silent without a word.
        QLibrary module(QStringLiteral(VORLAN_SOUND_MODULE));
        // The module name comes from the build; errorString explains a failed load in the test
        // output.
        QVERIFY2(module.load(), qPrintable(module.errorString()));
        // resolve looks up the unmangled name, which the player has because it is declared extern
        // "C".
        QVERIFY(module.resolve("vorlanPlaySound"));
    }

    void systemInformationNamesWhatSupportAsksFor()
    {
        AppState::instance().databasePath = QStringLiteral("/srv/practice/Vorlan.mdb");
        AppState::instance().appFolder = QStringLiteral("/usr/share/vorlan/");
        const QString text = SystemInformation::asText();
        // Each line is matched with contains, so the order of the lines and any extra lines do not
        // affect the test.
        QVERIFY(text.contains("Program: Tessaly! NW (Vorlan) 1.2.1"));
        QVERIFY(text.contains("Qt: " + QString::fromLatin1(qVersion())));
        // This path does not exist on the test machine, so it is reported as missing.
        QVERIFY(text.contains("Database: /srv/practice/Vorlan.mdb (missing)"));
        // A plain file path is reported with the SQLite driver; the URL-form path set below
        // changes the report to the PostgreSQL driver.
        QVERIFY(text.contains("Database driver: SQLite file (QSQLITE)"));
        QVERIFY(text.contains("Program files: /usr/share/vorlan/"));
        QVERIFY(text.contains("Settings file: " + Settings::filePath()));
        AppState::instance().databasePath = QStringLiteral("postgresql://vorlan@db.example/practice");
        QVERIFY(SystemInformation::asText().contains("Database driver: PostgreSQL server (QPSQL)"));
    }
};

// QTEST_MAIN supplies main and the application object that the widgets in these tests need.
QTEST_MAIN(tst_AuxiliaryWindows)
#include "tst_auxiliary_windows.moc"
