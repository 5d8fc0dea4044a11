#pragma once

#include "chemo/PageInputs.h"
#include "chemo/ProtocolSelection.h"

// The page as a user leaves it after picking a species and a protocol and typing the weight:
// the protocol's defaults, start day Monday, patient Rex, vet J Smith.
inline chemo::PageInputs pageFor(chemo::Species species, int protocol, const QString &weight)
{
    chemo::PageInputs page;
    chemo::ProtocolSelection::selectSpecies(page, species);
    chemo::ProtocolSelection::selectProtocol(page, protocol);
    page.weight = weight;
    page.startDay = QStringLiteral("Monday");
    page.animalName = QStringLiteral("Rex");
    page.vet = QStringLiteral("J Smith");
    return page;
}
