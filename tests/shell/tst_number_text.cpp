// Reading numbers from typed text: a number beyond what a double holds is told apart from 0.

#include "shell/NumberText.h"

#include <QtTest>

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void outOfRange_data();
    void outOfRange();
};

void NumberTextTest::outOfRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("outOfRange");
    QTest::addColumn<double>("reads");
    QTest::newRow("overflow") << "1e400" << true << 0.0;
    QTest::newRow("negative overflow") << "-1e400" << true << 0.0;
    QTest::newRow("overflow with text after") << " 2e999 mg" << true << 0.0;
    QTest::newRow("many digits") << QString(400, '9') << true << 0.0;
    QTest::newRow("underflow to zero") << "1e-400" << true << 0.0;
    QTest::newRow("underflow below the smallest") << "2e-324" << true << 0.0;
    QTest::newRow("largest") << "1.7976931348623157e308" << false << 1.7976931348623157e308;
    QTest::newRow("tiny but held") << "1e-310" << false << 1e-310;
    QTest::newRow("zero written large") << "0e999" << false << 0.0;
    QTest::newRow("zero") << "0" << false << 0.0;
    QTest::newRow("no number") << "ten" << false << 0.0;
    QTest::newRow("ordinary") << "12.5kg" << false << 12.5;
    QTest::newRow("exponent without digits") << "5e" << false << 5.0;
}

void NumberTextTest::outOfRange()
{
    QFETCH(QString, text);
    QFETCH(bool, outOfRange);
    QFETCH(double, reads);
    QCOMPARE(shell::leadingNumberOutOfRange(text), outOfRange);
    QCOMPARE(shell::leadingNumber(text), reads);
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
