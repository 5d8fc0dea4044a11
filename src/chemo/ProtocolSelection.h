#pragma once

#include "PageInputs.h"

#include <QString>

namespace chemo {

// How species and protocol choices change what the chemotherapy page shows.
class ProtocolSelection {
public:
    // A species button became selected: the drug rows are cleared, no protocol is selected and
    // a protocol must be chosen again before a preview.
    static void resetForSpecies(PageInputs &page);

    // A species change by the user: the species, then the reset.
    static void selectSpecies(PageInputs &page, Species species);

    // A Test button was clicked. Loads the protocol's defaults for the selected species and
    // returns an empty string; or, when the protocol is not for that species, switches the page
    // to the species it is for, shows that species' defaults of the starting protocol without
    // counting them as chosen, and returns the message to show.
    static QString selectProtocol(PageInputs &page, int index);

private:
    static void loadDefaults(PageInputs &page, int index);
};

}  // namespace chemo
