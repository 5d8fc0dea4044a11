// A setting that cannot be saved is said, not lost quietly.

#include "shell/Settings.h"
#include "support/ScriptedMessages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

class SettingsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void writesAndReadsBack();
    void unwritableFileIsAMessage();
};

void SettingsTest::init()
{
    QFile::remove(shell::Settings::filePath());
    QDir().rmdir(shell::Settings::filePath());
}

void SettingsTest::cleanup()
{
    init();
}

void SettingsTest::writesAndReadsBack()
{
    ScriptedMessages messages;
    QVERIFY(shell::Settings::write("Paths", "DBFPath", "/srv/practice/"));
    QCOMPARE(shell::Settings::read("Paths", "DBFPath", QString()), QString("/srv/practice/"));
    QVERIFY(messages.shown().isEmpty());
}

void SettingsTest::unwritableFileIsAMessage()
{
    // A folder where the settings file should be: no write can succeed there, even for root.
    const QString file = shell::Settings::filePath();
    QVERIFY(QDir().mkpath(file));
    ScriptedMessages messages;
    QVERIFY(!shell::Settings::write("Paths", "DBFPath", "/srv/practice/"));
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().text.contains("Paths/DBFPath") && messages.last().text.contains(file),
             qPrintable(messages.last().text));
    QCOMPARE(messages.last().icon, shell::MsgIcon::Critical);
}

QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
