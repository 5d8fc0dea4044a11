/*
 * Tests for the report formula engine, which checks and evaluates expressions over one data
 * source's current record, a page number and named formulas. Each test builds a FormulaEngine from
 * a DataSource found by name and a list of FormulaDef pairs (name and expression), and sets the
 * record and page number. It then calls check/checkFormula for type and cycle faults, or
 * evaluate/evaluateExpression for values. The static formatting helpers numberText,
 * roundHalfAwayFromZero, amountText and timeText are tested directly, and again through the
 * formula functions ToText, Round, AmountText and Time.
 */
#include "reports/engine/DataSource.h"
#include "reports/engine/FormulaEngine.h"

#include <QtTest>

using namespace reports;

// Data-driven slots pair a _data method that adds columns and named rows with a same-named method
// that reads one row through QFETCH, so each row runs as its own case.
class TestFormula : public QObject {
    Q_OBJECT

private:
    // DataSource::find returns a pointer that is null for an unknown name (the "Protocols" check
    // shows this), so tests that use these helpers depend on both names being registered.
    static const DataSource *neo() { return DataSource::find(QStringLiteral("ProtoNeoDataHolders")); }
    static const DataSource *tests() { return DataSource::find(QStringLiteral("ProtoTestDataHolders")); }

private slots:
    // Field lookup is by exact name, including names with spaces or a hyphen, and each field
    // carries a ValueType and the width declared for it.
    void dataSourcesFollowTheTableLayouts()
    {
        QVERIFY(neo());
        QVERIFY(tests());
        // Only the two data holders are sources, so a name that is not registered must come back
        // null rather than some default source.
        QVERIFY(!DataSource::find(QStringLiteral("Protocols")));
        const DataField *name = tests()->field(QStringLiteral("Name"));
        QVERIFY(name);
        QCOMPARE(name->type, ValueType::Text);
        QCOMPARE(name->declaredWidth, 51);
        QCOMPARE(tests()->field(QStringLiteral("WtUnits"))->declaredWidth, 3);
        QCOMPARE(neo()->field(QStringLiteral("StartDay3"))->declaredWidth, 11);
        QCOMPARE(neo()->field(QStringLiteral("Drug5"))->declaredWidth, 21);
        QCOMPARE(neo()->field(QStringLiteral("Dose Rate 1i"))->type, ValueType::Number);
        QVERIFY(neo()->field(QStringLiteral("e-mail")));
        // StartHr is only a field of the test source (it is used that way in evaluate_data), so
        // looking it up on the other source must fail rather than search every source.
        QVERIFY(!neo()->field(QStringLiteral("StartHr")));
    }

    void numberText_data()
    {
        // Each row gives a value, a count of decimals and the exact text: comma thousands
        // separators, a point for decimals, and rounding half away from zero.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half rounds up") << 0.125 << 2 << "0.13";
        QTest::newRow("whole number") << 3.0 << 2 << "3.00";
        QTest::newRow("thousands") << 1500.0 << 2 << "1,500.00";
        QTest::newRow("negative thousands") << -1234.5 << 2 << "-1,234.50";
        QTest::newRow("negative half away from zero") << -0.125 << 2 << "-0.13";
        // The double nearest 2.675 is slightly below it, so plain binary rounding would give 2.67;
        // the row requires the printed decimal value to round, giving 2.68. The next two rows test
        // the same thing with other values.
        QTest::newRow("2.675 held below the half") << 2.675 << 2 << "2.68";
        QTest::newRow("1.005 held below the half") << 1.005 << 2 << "1.01";
        QTest::newRow("0.285 held below the half") << 0.285 << 2 << "0.29";
        // Rounding can add a digit to the integer part, which then needs a new group: 999.995
        // becomes 1000.00 and prints as 1,000.00.
        QTest::newRow("carry into a new digit") << 999.995 << 2 << "1,000.00";
        // A negative value that rounds to zero at the given places, and negative zero itself, must
        // print with no minus sign.
        QTest::newRow("tiny negative shows no minus") << -0.001 << 2 << "0.00";
        QTest::newRow("negative zero") << -0.0 << 2 << "0.00";
        QTest::newRow("zero decimals") << 1234567.891 << 0 << "1,234,568";
        QTest::newRow("half to whole") << 0.5 << 0 << "1";
        QTest::newRow("negative half to whole") << -2.5 << 0 << "-3";
        QTest::newRow("below a hundredth") << 0.004 << 2 << "0.00";
        QTest::newRow("half a hundredth") << 0.005 << 2 << "0.01";
        // Places beyond the stored digits are padded with zeros rather than showing binary noise:
        // 123.456 at 5 places gives 123.45600.
        QTest::newRow("more decimals than held") << 123.456 << 5 << "123.45600";
        QTest::newRow("million") << 1e6 << 2 << "1,000,000.00";
        // 1e21 must print in full with grouping, never in exponent form, at any magnitude a double
        // holds as a whole number.
        QTest::newRow("very large") << 1e21 << 1 << "1,000,000,000,000,000,000,000.0";
        QTest::newRow("very small") << 1e-7 << 2 << "0.00";
        QTest::newRow("three digits no separator") << 999.0 << 1 << "999.0";
        // 0.1 + 0.2 is stored as 0.30000000000000004, which must still print as 0.30.
        QTest::newRow("float noise") << 0.1 + 0.2 << 2 << "0.30";
    }

    void numberText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        QCOMPARE(FormulaEngine::numberText(value, decimals), expected);
    }

    // Output must not follow the default QLocale: under German settings, locale formatting would
    // give 1.234,50, but numberText must still give 1,234.50.
    void numberTextIgnoresTheLocale()
    {
        const QLocale saved;
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(FormulaEngine::numberText(1234.5, 2), QStringLiteral("1,234.50"));
        QLocale::setDefault(saved);
    }

    void round_data()
    {
        // Round returns a number, not text, so rows compare doubles; negative places round left of
        // the point, so 1250 to -2 places is 1300 because the tie goes away from zero.
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("places");
        QTest::addColumn<double>("expected");
        // 0.1245 is not exactly representable, yet it must round up to 0.125 as if it were the
        // exact decimal.
        QTest::newRow("exact half up") << 0.1245 << 3 << 0.125;
        QTest::newRow("already three places") << 0.125 << 3 << 0.125;
        QTest::newRow("2.675 to two") << 2.675 << 2 << 2.68;
        QTest::newRow("negative half away") << -2.5 << 0 << -3.0;
        QTest::newRow("positive half away") << 2.5 << 0 << 3.0;
        QTest::newRow("down") << 1.2344 << 3 << 1.234;
        QTest::newRow("to hundreds") << 1250.0 << -2 << 1300.0;
        QTest::newRow("to zero") << 0.0004 << 3 << 0.0;
        QTest::newRow("tablets") << 0.6666666666666666 << 3 << 0.667;
    }

    void round()
    {
        QFETCH(double, value);
        QFETCH(int, places);
        QFETCH(double, expected);
        QCOMPARE(FormulaEngine::roundHalfAwayFromZero(value, places), expected);
    }

    // Amounts to give, as every chemotherapy sheet prints them on its required lines and legends.
    void amountText_data()
    {
        // The rule traced by the rows: round to three places; if the result is below one and its
        // third decimal is not zero, print three decimals, otherwise print two. So 0.0565 gives
        // 0.057, 0.9995 rounds to 1.000 and prints 1.00, and 1.234 prints 1.23.
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("small cat's vincristine keeps its third decimal") << 0.0565 << "0.057";
        QTest::newRow("third decimal already there") << 0.057 << "0.057";
        // 0.03 rounds to 0.030, and its third decimal is zero, so it takes two places, not 0.030.
        QTest::newRow("no trailing zero added to two places") << 0.03 << "0.03";
        QTest::newRow("half stays two places") << 0.5 << "0.50";
        QTest::newRow("rounds to two places of zeros") << 0.0004 << "0.00";
        QTest::newRow("smallest third decimal") << 0.0005 << "0.001";
        QTest::newRow("two thirds of a tablet") << 0.6666666666666666 << "0.667";
        QTest::newRow("just below one") << 0.995 << "0.995";
        // The three-place rounding happens before the below-one test, so 0.9995 lands on exactly
        // one and takes two places.
        QTest::newRow("rounds up to one") << 0.9995 << "1.00";
        QTest::newRow("one keeps two places") << 1.0 << "1.00";
        QTest::newRow("above one drops the third decimal") << 1.234 << "1.23";
        QTest::newRow("above one rounds half away") << 1.005 << "1.01";
        QTest::newRow("large amount") << 15.0 << "15.00";
        QTest::newRow("quarter tablet") << 0.25 << "0.25";
        QTest::newRow("zero") << 0.0 << "0.00";
    }

    void amountText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormulaEngine::amountText(value), expected);

        // The formula function prints the same, and a missing value stays blank.
        FormulaEngine engine(neo(), {});
        // setRecord takes a map from field name to value and replaces the whole record, so the
        // empty map on the later call leaves Required1i with no value.
        engine.setRecord({{QStringLiteral("Required1i"), value}});
        FormulaValue result;
        QString error;
        QVERIFY2(
            engine.evaluateExpression(QStringLiteral("AmountText({ProtoNeoDataHolders.Required1i})"), &result, &error),
            qPrintable(error));
        QCOMPARE(result.toText(), expected);
        engine.setRecord({});
        QVERIFY(
            engine.evaluateExpression(QStringLiteral("AmountText({ProtoNeoDataHolders.Required1i})"), &result, &error));
        // With the field absent, the reference is null, and AmountText of null gives empty text,
        // not 0.00.
        QCOMPARE(result.toText(), QString());
    }

    void timeText_data()
    {
        // The input is seconds from midnight, and the output is a 12-hour clock with AM or PM,
        // where hour zero and hour twelve both show as 12.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("expected");
        QTest::newRow("midnight") << 0 << "12:00:00 AM";
        QTest::newRow("four in the morning") << 4 * 3600 << "4:00:00 AM";
        QTest::newRow("noon") << 12 * 3600 << "12:00:00 PM";
        QTest::newRow("afternoon") << 13 * 3600 + 5 * 60 + 9 << "1:05:09 PM";
        QTest::newRow("last second") << 86399 << "11:59:59 PM";
        // Values of a day or more wrap around midnight, so 86460 seconds shows as 12:01:00 AM.
        QTest::newRow("wraps") << 86400 + 60 << "12:01:00 AM";
    }

    void timeText()
    {
        QFETCH(int, seconds);
        QFETCH(QString, expected);
        QCOMPARE(FormulaEngine::timeText(seconds), expected);
    }

    void evaluate_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("expression");
        // Each row names the source to build the engine on, the expression, the record to load,
        // the page number and the expected text; a ";" in the expected text is stripped in
        // evaluate().
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");

        const QString neoSource = QStringLiteral("ProtoNeoDataHolders");
        const QString testSource = QStringLiteral("ProtoTestDataHolders");
        // Fields left out of this record, such as Prep1, read as null; "Tel No" holds an empty
        // string and "Fax No" an invalid QVariant, so both null forms can be tested.
        const QVariantMap neoRecord{{"ProtoName", "CLL Ver 1"},
                                    {"AnName", "Bramble"},
                                    {"Weight", 1500.0},
                                    {"WtUnits", "kg"},
                                    {"SA", 0.125},
                                    {"Drug1", "Chlorambucil"},
                                    {"Dose Rate 1i", 6.0},
                                    {"Dose Rate 2m", 1.5},
                                    {"Required1i", 0.6666666666666666},
                                    {"Tel No", ""},
                                    {"Fax No", QVariant()}};
        const QVariantMap testRecord{{"Test", "LDDS"}, {"StartHr", 20.0}, {"StartMin", 0.0}};

        QTest::newRow("text join") << neoSource << "\"Protocol: \" + {ProtoNeoDataHolders.ProtoName}" << neoRecord << 1
                                   << "Protocol: CLL Ver 1";
        // SA is 0.125, so Round to 3 places keeps 0.125, and ToText with no places uses two, which
        // rounds half away from zero to 0.13.
        QTest::newRow("round three then two decimals")
            << neoSource << "ToText(Round({ProtoNeoDataHolders.SA}, 3))" << neoRecord << 1 << "0.13";
        QTest::newRow("thousands") << neoSource << "ToText({ProtoNeoDataHolders.Weight})" << neoRecord << 1
                                   << "1,500.00";
        QTest::newRow("three") << neoSource << "ToText(3)" << neoRecord << 1 << "3.00";
        QTest::newRow("weight line")
            << neoSource
            << "ToText({ProtoNeoDataHolders.Weight}) + \" \" + {ProtoNeoDataHolders.WtUnits} + "
               "\" (SA = \" + ToText(Round({ProtoNeoDataHolders.SA}, 3)) + \" square metres)\""
            << neoRecord << 1 << "1,500.00 kg (SA = 0.13 square metres)";
        // PageNumber is written with no parentheses and takes the value set by setPageNumber, here
        // 2.
        QTest::newRow("page number bare")
            << neoSource << "\"Page: \" + ToText(PageNumber,0)" << neoRecord << 2 << "Page: 2";
        QTest::newRow("precedence") << neoSource << "ToText(2 + 3 * 4, 0)" << neoRecord << 1 << "14";
        QTest::newRow("parentheses") << neoSource << "ToText((2 + 3) * 4, 0)" << neoRecord << 1 << "20";
        // Division groups left to right: (100 / 10) / 2 is 5, not 100 / 5 = 20.
        QTest::newRow("left to right") << neoSource << "ToText(100 / 10 / 2, 0)" << neoRecord << 1 << "5";
        QTest::newRow("no leading digit") << neoSource << "ToText(.95 * 2)" << neoRecord << 1 << "1.90";
        QTest::newRow("decimal literal") << neoSource << "ToText(0.165, 3)" << neoRecord << 1 << "0.165";
        QTest::newRow("whole literal") << neoSource << "ToText(10800, 0)" << neoRecord << 1 << "10,800";
        QTest::newRow("half of a dose rate")
            << neoSource
            << "{ProtoNeoDataHolders.Drug1} + \": \" + ToText({ProtoNeoDataHolders.Dose Rate 2m} / 2) + \" mg/m2\""
            << neoRecord << 1 << "Chlorambucil: 0.75 mg/m2";
        // {@Name} refers to a named formula, not to a field, even where a field has the same name.
        // Here the formula from evaluate() gives Required1i 0.666... rounded to 0.667, then
        // printed with two places as 0.67.
        QTest::newRow("formula reference")
            << neoSource << "\"Ci = \" + {@Required1i}" << neoRecord << 1 << "Ci = Chlorambucil: 0.67 tablets, PO";
        QTest::newRow("apostrophes and spaces kept")
            << neoSource << "\"owner's  dog\"" << neoRecord << 1 << "owner's  dog";
        // Inside a text literal, two quotes stand for one quote character.
        QTest::newRow("doubled quote") << neoSource << "\"a\"\"b\"" << neoRecord << 1 << "a\"b";
        QTest::newRow("empty text field")
            << neoSource << "\"Tel. No: \" + {ProtoNeoDataHolders.Tel No}" << neoRecord << 1 << "Tel. No: ";
        QTest::newRow("null text field") << neoSource << "\"Fax No: \" + {ProtoNeoDataHolders.Fax No}" << neoRecord << 1
                                         << "Fax No: ";
        // Prep1 is a field of the source but missing from the record; the ";" is stripped, so the
        // expected text is "Prep:  mg" with two spaces.
        QTest::newRow("missing number shows blank, not zero")
            << neoSource << "\"Prep: \" + ToText({ProtoNeoDataHolders.Prep1}) + \" mg\"" << neoRecord << 1
            << "Prep: ; mg";
        // Null spreads through *, + and Round, and ToText of null gives empty text.
        QTest::newRow("null stays null through arithmetic")
            << neoSource << "ToText(Round({ProtoNeoDataHolders.Prep1} * 2 + 1, 3))" << neoRecord << 1 << "";
        // Division by zero yields null, not infinity, so the text around it joins with nothing
        // between; the "}" inside the quotes is plain text.
        QTest::newRow("quotient by zero shows blank, not infinity")
            << neoSource << "\"(max dose = \" + ToText(Round(10000 / 0, 3)) + \" ml}\"" << neoRecord << 1
            << "(max dose =  ml}";
        // Function names match without regard to case.
        QTest::newRow("names ignore case") << neoSource << "totext(ROUND(1.005, 2))" << neoRecord << 1 << "1.01";
        QTest::newRow("whitespace and newlines") << neoSource << " ToText (\n 1 ,\t0 ) " << neoRecord << 1 << "1";
        // Time(20, 0, 0) plus 28800 seconds (eight hours) passes midnight, and a time plus a
        // number stays a time, so the result wraps to 4:00:00 AM.
        QTest::newRow("start 20:00 plus eight hours")
            << testSource
            << "ToText(Time({ProtoTestDataHolders.StartHr}, {ProtoTestDataHolders.StartMin}, 0) + 28800) + \" Sample\""
            << testRecord << 1 << "4:00:00 AM Sample";
        QTest::newRow("time plus half hour")
            << testSource << "ToText(Time(9, 30, 0) + 1800)" << testRecord << 1 << "10:00:00 AM";
        // The number may come first: 3600 plus 23:30 is 24:30, which wraps to 12:30:00 AM.
        QTest::newRow("number plus time")
            << testSource << "ToText(3600 + Time(23, 30, 0))" << testRecord << 1 << "12:30:00 AM";
        QTest::newRow("time at noon") << testSource << "ToText(Time(11, 59, 59) + 1)" << testRecord << 1
                                      << "12:00:00 PM";
    }

    void evaluate()
    {
        QFETCH(QString, source);
        QFETCH(QString, expression);
        QFETCH(QVariantMap, record);
        QFETCH(int, page);
        QFETCH(QString, expected);
        // Only the neo source gets this formula, since it refers to neo fields; the test source's
        // engine is built with none.
        const QList<FormulaDef> formulas{
            {QStringLiteral("Required1i"),
             QStringLiteral("{ProtoNeoDataHolders.Drug1} + \": \" + "
                            "ToText(Round({ProtoNeoDataHolders.Required1i}, 3)) + \" tablets, PO\"")}};
        FormulaEngine engine(DataSource::find(source),
                             source == "ProtoNeoDataHolders" ? formulas : QList<FormulaDef>());
        engine.setRecord(record);
        engine.setPageNumber(page);
        FormulaValue value;
        QString error;
        QVERIFY2(engine.evaluateExpression(expression, &value, &error), qPrintable(error));
        // Every row ends in text, so the value's type must be Text even when it is empty.
        QCOMPARE(value.type(), ValueType::Text);
        // Rows mark places where the expected text has spaces or nothing with ";", and it is
        // removed here before comparing.
        QCOMPARE(value.toText(), QString(expected).replace(u';', QString()));
    }

    void recordNumbersInAnyForm_data()
    {
        // A record may hold a number field as a double, an int or text with a decimal point; all
        // of them must read as the same number.
        QTest::addColumn<QVariant>("weight");
        QTest::addColumn<QString>("expected");
        QTest::newRow("double") << QVariant(12.5) << "12.50";
        QTest::newRow("integer") << QVariant(12) << "12.00";
        QTest::newRow("text with point") << QVariant(QStringLiteral("12.5")) << "12.50";
        // An empty string in a number field counts as missing, so the result is blank, not an
        // error or 0.00.
        QTest::newRow("empty text is missing") << QVariant(QString()) << "";
    }

    void recordNumbersInAnyForm()
    {
        QFETCH(QVariant, weight);
        QFETCH(QString, expected);
        FormulaEngine engine(neo(), {});
        engine.setRecord({{"Weight", weight}});
        FormulaValue value;
        QString error;
        QVERIFY2(engine.evaluateExpression("ToText({ProtoNeoDataHolders.Weight})", &value, &error), qPrintable(error));
        QCOMPARE(value.toText(), expected);
    }

    void malformed_data()
    {
        QTest::addColumn<QString>("expression");
        // Character positions in messages count from 1, and the end of the input is one past the
        // last character: "1 +" fails at character 4.
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << ""
                               << "at character 1: expected a number";
        QTest::newRow("open text") << "\"abc"
                                   << "at character 1: the text that starts here has no closing quote";
        QTest::newRow("dangling plus") << "1 +"
                                       << "at character 4: expected a number";
        QTest::newRow("missing close paren") << "(1 + 2"
                                             << "at character 7: expected \")\", found the end";
        QTest::newRow("unclosed call") << "ToText(1"
                                       << "at character 9: expected \",\" or \")\"";
        QTest::newRow("unknown function") << "Foo(1)"
                                          << "at character 1: unknown name \"Foo\"";
        // Argument counts are checked by name: Round takes 1 or 2, AmountText exactly 1 and Time
        // exactly 3.
        QTest::newRow("too many arguments") << "Round(1, 2, 3)"
                                            << "Round takes 1 or 2 arguments, not 3";
        QTest::newRow("amount with places") << "AmountText(1, 2)"
                                            << "AmountText takes 1 argument, not 2";
        QTest::newRow("too few for Time") << "Time(1, 2)"
                                          << "Time takes 3 arguments, not 2";
        QTest::newRow("unclosed field") << "{ProtoNeoDataHolders.Weight"
                                        << "at character 1: the reference that starts here has no closing \"}\"";
        QTest::newRow("field without source") << "{Weight}"
                                              << "expected {DataSource.Field name}";
        QTest::newRow("empty formula name") << "{@}"
                                            << "expected a formula name";
        // The language has no minus operator at all, so even a plain subtraction is a parse error.
        QTest::newRow("minus is not in the language") << "1 - 2"
                                                      << "at character 3: unexpected character \"-\"";
        QTest::newRow("two values") << "1 2"
                                    << "at character 3: expected \"+\", \"*\", \"/\" or the end";
        QTest::newRow("point without digits") << "3."
                                              << "expected a digit after the decimal point";
        QTest::newRow("call without parenthesis") << "ToText 1"
                                                  << "expected \"(\" after ToText";
        QTest::newRow("empty parentheses") << "()"
                                           << "at character 2: expected a number";
    }

    void malformed()
    {
        QFETCH(QString, expression);
        QFETCH(QString, message);
        QString error;
        // parses is static and needs no engine, so these errors come from syntax alone, before any
        // data source or formula is looked at.
        QVERIFY(!FormulaEngine::parses(expression, &error));
        QVERIFY2(error.contains(message), qPrintable(error));

        // The same bad text used as a named formula must give exactly one error, prefixed with the
        // formula's quoted name, and evaluating that formula must fail.
        FormulaEngine engine(neo(), {{QStringLiteral("Bad"), expression}});
        QStringList errors;
        QVERIFY(!engine.check(&errors));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().startsWith(QStringLiteral("formula \"Bad\": ")), qPrintable(errors.first()));
        FormulaValue value;
        QVERIFY(!engine.evaluate(QStringLiteral("Bad"), &value, &error));
    }

    void checkFindsFaults_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("message");
        // Each row parses, but check must reject it for its types or references. The operator "+"
        // joins two texts, adds two numbers, or adds a number to a time; other mixes are refused.
        QTest::newRow("text plus number") << "\"a\" + 1"
                                          << "cannot add a text and a number";
        QTest::newRow("time plus time") << "Time(1,0,0) + Time(2,0,0)"
                                        << "cannot add a time and a time";
        QTest::newRow("time plus text") << "Time(1,0,0) + \"x\""
                                        << "cannot add a time and a text";
        QTest::newRow("text times number") << "\"a\" * 2"
                                           << "\"*\" takes numbers";
        QTest::newRow("divide time") << "Time(1,0,0) / 2"
                                     << "\"/\" takes numbers";
        QTest::newRow("round text") << "Round(\"a\", 1)"
                                    << "Round takes a number, not a text";
        QTest::newRow("text places") << "ToText(1, \"2\")"
                                     << "the places of ToText must be a number";
        QTest::newRow("time with places") << "ToText(Time(1,0,0), 2)"
                                          << "ToText of a time takes no places";
        QTest::newRow("amount of text") << "AmountText(\"1\")"
                                        << "AmountText takes a number, not a text";
        QTest::newRow("time of text") << "Time(\"1\", 0, 0)"
                                      << "Time takes numbers";
        // A formula may only refer to fields of the data source its engine was built on, even if
        // the other source has the field.
        QTest::newRow("other data source") << "{ProtoTestDataHolders.Name}"
                                           << "is not this sheet's";
        QTest::newRow("unknown field") << "{ProtoNeoDataHolders.Weigth}"
                                       << "has no field \"Weigth\"";
        QTest::newRow("unknown formula") << "{@Missing}"
                                         << "no formula is named \"Missing\"";
        // A number field cannot be joined to text directly; it has to go through ToText first.
        QTest::newRow("number field added to text") << "\"W: \" + {ProtoNeoDataHolders.Weight}"
                                                    << "cannot add a text and a number";
    }

    void checkFindsFaults()
    {
        QFETCH(QString, expression);
        QFETCH(QString, message);
        // The engine is built on the neo source, so references to other sources or to unknown
        // fields and formulas are faults.
        FormulaEngine engine(neo(), {{QStringLiteral("F"), expression}});
        QStringList errors;
        QVERIFY(!engine.check(&errors));
        QVERIFY2(errors.join('\n').contains(message), qPrintable(errors.join('\n')));
        // Nothing is evaluated from a formula that fails its check.
        FormulaValue value;
        QString error;
        QVERIFY(!engine.evaluate(QStringLiteral("F"), &value, &error));
        // evaluate must fail with the same message that check gave, not with some other error
        // found later while computing.
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void evaluationErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariantMap>("record");
        QTest::addColumn<QString>("message");
        // These faults depend on values, so they can only show up when evaluating: Time needs a
        // whole hour from 0 to 23 and a whole minute.
        QTest::newRow("hour 24") << "ToText(Time(24, 0, 0))" << QVariantMap() << "Time(24, 0, 0) is not a time of day";
        QTest::newRow("fractional minute") << "ToText(Time(8, 0.5, 0))" << QVariantMap() << "is not a time of day";
        QTest::newRow("too many places") << "ToText(1, 16)" << QVariantMap() << "ToText cannot use 16 decimal places";
        // The places come from arithmetic (0 * 2 + .5 = 0.5), so no static check can see them;
        // evaluation must refuse places that are not whole.
        QTest::newRow("negative places") << "ToText(1, 0 * 2 + .5)" << QVariantMap() << "cannot use 0.5 decimal places";
        QTest::newRow("number field holding words")
            << "ToText({ProtoNeoDataHolders.Weight})" << QVariantMap{{"Weight", "heavy"}}
            << "the field \"Weight\" holds \"heavy\", which is not a number";
        // A number held as text must use a point for decimals; "12,5" is refused rather than read
        // as 12.5 or 125.
        QTest::newRow("number field holding comma decimal")
            << "ToText({ProtoNeoDataHolders.Weight})" << QVariantMap{{"Weight", "12,5"}} << "which is not a number";
    }

    void evaluationErrors()
    {
        QFETCH(QString, expression);
        QFETCH(QVariantMap, record);
        QFETCH(QString, message);
        FormulaEngine engine(neo(), {});
        engine.setRecord(record);
        FormulaValue value;
        QString error;
        QVERIFY(!engine.evaluateExpression(expression, &value, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
    }

    void cyclesAreRefused_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expressions");
        QTest::addColumn<QString>("message");
        // The error spells out the path of references from the formula back to itself, joined by "
        // -> ".
        QTest::newRow("itself") << QStringList{"A"} << QStringList{"{@A} + \"x\""} << "refers to itself through A -> A";
        QTest::newRow("two") << QStringList{"A", "B"} << QStringList{"{@B}", "\"x\" + {@A}"}
                             << "refers to itself through A -> B -> A";
        QTest::newRow("three") << QStringList{"A", "B", "C"} << QStringList{"{@B}", "{@C}", "{@A}"}
                               << "A -> B -> C -> A";
    }

    void cyclesAreRefused()
    {
        QFETCH(QStringList, names);
        QFETCH(QStringList, expressions);
        QFETCH(QString, message);
        QList<FormulaDef> formulas;
        // names and expressions are parallel lists of one length, paired by index into FormulaDef
        // values.
        for (int i = 0; i < names.size(); ++i)
            formulas << FormulaDef{names.at(i), expressions.at(i)};
        FormulaEngine engine(neo(), formulas);
        QStringList errors;
        QVERIFY(!engine.check(&errors));
        QVERIFY2(errors.join('\n').contains(message), qPrintable(errors.join('\n')));
        FormulaValue value;
        QString error;
        // check has already refused the cycle, so evaluate must stop with an error instead of
        // following A through the chain again.
        QVERIFY(!engine.evaluate(QStringLiteral("A"), &value, &error));  // and no endless recursion
    }

    void sharedReferencesAreNotCycles()
    {
        // Two routes to the same formula are fine.
        FormulaEngine engine(
            neo(),
            {{"Base", "\"b\""}, {"Left", "{@Base}"}, {"Right", "{@Base}"}, {"Top", "{@Left} + {@Right} + {@Base}"}});
        QStringList errors;
        QVERIFY2(engine.check(&errors), qPrintable(errors.join('\n')));
        FormulaValue value;
        QString error;
        QVERIFY(engine.evaluate("Top", &value, &error));
        // Base is reached three times (through Left, through Right and directly), and each adds
        // "b", so the result is "bbb". The cycle check must only look at formulas on the current
        // path, not at every formula already visited.
        QCOMPARE(value.toText(), QStringLiteral("bbb"));
    }

    void pageNumberUse()
    {
        FormulaEngine engine(neo(), {{"PageNum", "\"Page: \" + ToText(PageNumber,0)"},
                                     {"Wrapped", "\"(\" + {@PageNum} + \")\""},
                                     {"Title", "\"Patient: \" + {ProtoNeoDataHolders.AnName}"}});
        // usesPageNumber follows formula references, so Wrapped counts as using the page number
        // through PageNum.
        QVERIFY(engine.usesPageNumber("PageNum"));
        QVERIFY(engine.usesPageNumber("Wrapped"));
        QVERIFY(!engine.usesPageNumber("Title"));
        FormulaValue value;
        QString error;
        engine.setPageNumber(1);
        QVERIFY(engine.evaluate("Wrapped", &value, &error));
        QCOMPARE(value.toText(), QStringLiteral("(Page: 1)"));
        // The result must follow the current page number at each evaluate, so a value computed for
        // page 1 is not returned again for page 2.
        engine.setPageNumber(2);
        QVERIFY(engine.evaluate("Wrapped", &value, &error));
        QCOMPARE(value.toText(), QStringLiteral("(Page: 2)"));
    }

    void resultTypes_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("type");
        QTest::newRow("number") << "1 + 2" << int(ValueType::Number);
        QTest::newRow("text") << "ToText(1)" << int(ValueType::Text);
        QTest::newRow("time") << "Time(1, 2, 3) + 60" << int(ValueType::Time);
        QTest::newRow("round") << "Round({ProtoNeoDataHolders.SA}, 3)" << int(ValueType::Number);
    }

    void resultTypes()
    {
        QFETCH(QString, expression);
        QFETCH(int, type);
        FormulaEngine engine(neo(), {{"F", expression}});
        ValueType result;
        QString error;
        // checkFormula reports the static type a formula would produce without evaluating it; a
        // time plus a number stays Time, and Round gives Number.
        QVERIFY2(engine.checkFormula("F", &result, &error), qPrintable(error));
        QCOMPARE(int(result), type);
    }

    void displayOfValues()
    {
        QCOMPARE(FormulaValue::number(1500).displayText(), QStringLiteral("1,500.00"));
        // A negative time of day wraps back from midnight: minus 3600 seconds shows as 11:00:00
        // PM.
        QCOMPARE(FormulaValue::timeOfDay(-3600).displayText(), QStringLiteral("11:00:00 PM"));
        // A null value shows as empty text, whatever its type.
        QCOMPARE(FormulaValue::null(ValueType::Number).displayText(), QString());
        QCOMPARE(FormulaValue::text("x").displayText(), QStringLiteral("x"));
    }
};

// Runs the tests without a GUI application; the class is declared with Q_OBJECT in this .cpp file,
// so the moc output included below has to be compiled in with it.
QTEST_GUILESS_MAIN(TestFormula)
#include "tst_formula.moc"
