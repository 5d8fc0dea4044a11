// Reading numbers from typed text: a number beyond what a double holds is told apart from 0.

#include "shell/NumberText.h"

#include <QtTest>

class NumberTextTest : public QObject {
    Q_OBJECT

private slots:
    void outOfRange_data();
    void outOfRange();
    void decimalComma_data();
    void decimalComma();
};

void NumberTextTest::outOfRange_data()
{
    // Each row gives the text, whether its leading number falls outside what a double holds, and
    // the value leadingNumber returns for it.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("outOfRange");
    QTest::addColumn<double>("reads");
    // Out-of-range numbers read as 0, so only the flag tells them apart from a real zero;
    // underflow counts too, since 2e-324 is below the smallest subnormal double.
    QTest::newRow("overflow") << "1e400" << true << 0.0;
    QTest::newRow("negative overflow") << "-1e400" << true << 0.0;
    QTest::newRow("overflow with text after") << " 2e999 mg" << true << 0.0;
    QTest::newRow("many digits") << QString(400, '9') << true << 0.0;
    QTest::newRow("underflow to zero") << "1e-400" << true << 0.0;
    QTest::newRow("underflow below the smallest") << "2e-324" << true << 0.0;
    // The largest double and the subnormal 1e-310 are held exactly and not flagged.
    QTest::newRow("largest") << "1.7976931348623157e308" << false << 1.7976931348623157e308;
    QTest::newRow("tiny but held") << "1e-310" << false << 1e-310;
    // A huge exponent on zero is still zero, not overflow.
    QTest::newRow("zero written large") << "0e999" << false << 0.0;
    QTest::newRow("zero") << "0" << false << 0.0;
    // No leading number reads 0 without the flag; trailing text is ignored, and a bare "e" is not
    // taken as an exponent.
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

void NumberTextTest::decimalComma_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ambiguous");
    QTest::addColumn<double>("reads");
    QTest::newRow("one digit after the comma") << "12,5" << false << 12.5;
    QTest::newRow("two digits") << "12,25" << false << 12.25;
    QTest::newRow("four digits") << "0,0565" << false << 0.0565;
    QTest::newRow("many digits") << "3,14159" << false << 3.14159;
    QTest::newRow("with unit and blanks") << "  7,5 kg" << false << 7.5;
    QTest::newRow("negative") << "-1,5" << false << -1.5;
    // A single comma followed by exactly three digits could be a thousands separator, so it is
    // flagged and only the part before it is read: "1,500 kg" reads 1.
    QTest::newRow("three digits: twelve or twelve thousand") << "12,000" << true << 12.0;
    QTest::newRow("three digits with a unit") << "1,500 kg" << true << 1.0;
    QTest::newRow("three digits then more text") << "1,234abc" << true << 1.0;
    // A comma next to a point or a second comma is not a decimal comma: reading stops at the first
    // comma and nothing is flagged.
    QTest::newRow("a point as well") << "1,5.2" << false << 1.0;
    QTest::newRow("a point before") << "1.5,2" << false << 1.5;
    QTest::newRow("two commas") << "1,2,3" << false << 1.0;
    QTest::newRow("two commas, three digits") << "1,000,000" << false << 1.0;
    // A decimal comma needs digits on both sides, and the number must start the text.
    QTest::newRow("comma without digits after") << "12, 5" << false << 12.0;
    QTest::newRow("comma at the end") << "12," << false << 12.0;
    QTest::newRow("comma without digits before") << ",5" << false << 0.0;
    QTest::newRow("comma after text") << "ab 1,5" << false << 0.0;
    QTest::newRow("point as before") << "12.5" << false << 12.5;
    // An exponent still applies after a decimal comma: 1,5 times 10 squared reads 150.
    QTest::newRow("exponent after a decimal comma") << "1,5e2" << false << 150.0;
}

// One rule for every box that holds a number: a decimal comma reads as the point, a comma that
// may be a thousands separator is told apart so the box can be refused.
void NumberTextTest::decimalComma()
{
    QFETCH(QString, text);
    QFETCH(bool, ambiguous);
    QFETCH(double, reads);
    QCOMPARE(shell::leadingNumberAmbiguous(text), ambiguous);
    QCOMPARE(shell::leadingNumber(text), reads);
    // None of these texts may be taken as out of range.
    QVERIFY(!shell::leadingNumberOutOfRange(text));
}

QTEST_GUILESS_MAIN(NumberTextTest)
#include "tst_number_text.moc"
