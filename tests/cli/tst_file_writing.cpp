// Files written whole or not at all: a full disk, a read-only folder or one page that cannot be
// written leaves the old files as they were, and the command says so with exit 3.

#include "cli/CommandLine.h"
#include "support/CommandRun.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

CommandRun runCommand(const QStringList &args)
{
    return CommandRun::of([&](QTextStream &out, QTextStream &err) { return cli::run(args, out, err); });
}

QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

bool mountCommand(const QStringList &args)
{
    QProcess mount;
    mount.start(QStringLiteral("mount"), args);
    return mount.waitForFinished(10000) && mount.exitStatus() == QProcess::NormalExit && mount.exitCode() == 0;
}

}  // namespace

class FileWritingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void fullDiskKeepsTheOldFile_data();
    void fullDiskKeepsTheOldFile();
    void readOnlyFolderIsRefusedBeforeStoring();
    void pageSetIsReplacedWholeOrNotAtAll();
    void replacesAnOldFileWhole();

private:
    void storeRecord();

    std::unique_ptr<TempDatabase> m_database;
    QTemporaryDir m_mountPoint;
    bool m_mounted = false;
};

void FileWritingTest::initTestCase()
{
    // A small file system of its own, so that filling it up harms nothing else. Mounting needs
    // root; where it is refused the disk-full cases are skipped.
    m_mounted = m_mountPoint.isValid() &&
                mountCommand({"-t", "tmpfs", "-o", "size=512k,mode=0777", "tmpfs", m_mountPoint.path()});
}

void FileWritingTest::cleanupTestCase()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), {m_mountPoint.path()});
}

void FileWritingTest::init()
{
    m_database = std::make_unique<TempDatabase>();
    QVERIFY2(m_database->isValid(), qPrintable(m_database->error()));
    storeRecord();
}

void FileWritingTest::storeRecord()
{
    const CommandRun stored = runCommand({"--database", m_database->path(), "chemo", "--species", "canine",
                                          "--protocol", "0", "--weight", "20", "--name", "Rex"});
    QVERIFY2(stored.exitCode == 0, qPrintable(stored.err));
}

void FileWritingTest::fullDiskKeepsTheOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("text") << "sheet.txt";
    QTest::newRow("PDF") << "sheet.pdf";
    QTest::newRow("PNG") << "sheet.png";
}

void FileWritingTest::fullDiskKeepsTheOldFile()
{
    QFETCH(QString, file);
    if (!m_mounted)
        QSKIP("a small tmpfs cannot be mounted here");
    const QString dir = m_mountPoint.path();
    for (const QString &name : entries(dir))
        QVERIFY(QFile::remove(dir + '/' + name));

    const QString target = dir + '/' + file;
    const QByteArray old("the good sheet of the last patient\n");
    QVERIFY(writeFile(target, old));
    // Fill the rest of the disk.
    {
        QFile filler(dir + QStringLiteral("/filler"));
        QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    const QStringList before = entries(dir);

    const CommandRun result =
        runCommand({"sheet", "--database", m_database->path(), "--code", "CLLDog1", "--out", target});
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(target) && result.err.contains("Nothing was replaced"), qPrintable(result.err));
    QCOMPARE(contents(target), old);
    QCOMPARE(entries(dir), before);  // no half-written file left behind
}

void FileWritingTest::readOnlyFolderIsRefusedBeforeStoring()
{
    if (!m_mounted)
        QSKIP("a read-only file system cannot be mounted here");
    const QString dir = m_mountPoint.path();
    for (const QString &name : entries(dir))
        QVERIFY(QFile::remove(dir + '/' + name));
    const QString target = dir + QStringLiteral("/sheet.txt");
    const QByteArray old("old\n");
    QVERIFY(writeFile(target, old));
    QVERIFY(mountCommand({"-o", "remount,ro", dir}));
    const QByteArray stored = contents(m_database->path());

    const CommandRun result = runCommand({"--database", m_database->path(), "chemo", "--species", "feline",
                                          "--protocol", "0", "--weight", "4", "--out", target});
    QVERIFY(mountCommand({"-o", "remount,rw", dir}));
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains("cannot be written"), qPrintable(result.err));
    QCOMPARE(result.out, QString());
    QVERIFY(contents(m_database->path()) == stored);
    QCOMPARE(contents(target), old);
}

void FileWritingTest::pageSetIsReplacedWholeOrNotAtAll()
{
    // The stored sheet has several pages; the third page's file cannot be written (a folder
    // stands in its place), so neither of the first two may be replaced.
    QTemporaryDir dir;
    const QString first = dir.filePath("sheet.png");
    const QString second = dir.filePath("sheet-2.png");
    QVERIFY(writeFile(first, "old page 1"));
    QVERIFY(writeFile(second, "old page 2"));
    QVERIFY(QDir(dir.path()).mkdir("sheet-3.png"));
    const QStringList before = entries(dir.path());

    const CommandRun result =
        runCommand({"sheet", "--database", m_database->path(), "--code", "CLLDog1", "--out", first});
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains("sheet-3.png"), qPrintable(result.err));
    QCOMPARE(contents(first), QByteArray("old page 1"));
    QCOMPARE(contents(second), QByteArray("old page 2"));
    QCOMPARE(entries(dir.path()), before);
}

void FileWritingTest::replacesAnOldFileWhole()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("sheet.txt");
    QVERIFY(writeFile(target, QByteArray(100000, 'o')));
    const CommandRun result =
        runCommand({"sheet", "--database=" + m_database->path(), "--code=CLLDog1", "--out=" + target});
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    const QByteArray written = contents(target);
    QVERIFY(written.contains("Rex"));
    QVERIFY(!written.contains("ooo"));
    QCOMPARE(entries(dir.path()), QStringList{"sheet.txt"});
}

QTEST_MAIN(FileWritingTest)
#include "tst_file_writing.moc"
