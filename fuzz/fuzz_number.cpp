// Fuzzes the reading of numbers typed into the pages' boxes and given to the commands: the
// leading-number reading of a weight, a dose or a strength, the stored print-reminder setting,
// and the shortest text a number is written back as.

#include "FuzzSupport.h"

#include "app/StartUp.h"
#include "shell/NumberText.h"

#include <cmath>
#include <cstring>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString text = QString::fromUtf8(input);

    const double value = shell::leadingNumber(text);
    const bool hasNumber = shell::hasLeadingNumber(text);
    fuzz::require(hasNumber || value == 0.0, "text without a leading number reads 0");
    fuzz::require(!std::isnan(value), "a typed number never reads as NaN");

    // Whatever was read is written back as text that reads the same number again.
    if (std::isfinite(value)) {
        const QString written = shell::shortestDouble(value);
        fuzz::require(shell::leadingNumber(written) == value, "shortestDouble reads back to the same number");
        fuzz::require(shell::leadingNumber(shell::signSpaced(value)) == value, "signSpaced reads back too");
    }

    // The print reminder setting: a whole number in 16 bits or a refusal that says why.
    QString error;
    const std::optional<int16_t> reminder = shell::StartUp::parsePrintCalc(text, &error);
    fuzz::require(reminder.has_value() || !error.isEmpty(), "a refused reminder setting says why");

    // Raw bytes as a double too, so every bit pattern (NaN, infinities, subnormals) is written out.
    if (size >= sizeof(double)) {
        double raw = 0;
        std::memcpy(&raw, data, sizeof raw);
        const QString written = shell::shortestDouble(raw);
        if (std::isfinite(raw))
            fuzz::require(shell::leadingNumber(written) == raw, "every finite double reads back");
        shell::signSpaced(raw);
    }
    return 0;
}
