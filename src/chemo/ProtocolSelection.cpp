/*
 * Edits a PageInputs in place for species and protocol choices: loadDefaults copies a catalogue
 * protocol's rows for the page's current species and marks it chosen, while resetForSpecies clears
 * the rows, the protocol and the chosen flag.
 */
#include "ProtocolSelection.h"

#include "ChemoCatalogue.h"

namespace chemo {

void ProtocolSelection::resetForSpecies(PageInputs &page)
{
    page.protocolChosen = false;
    page.rows.fill(ChemoCatalogue::clearedRow());
    page.protocol = noProtocol;
}

void ProtocolSelection::selectSpecies(PageInputs &page, Species species)
{
    page.species = species;
    resetForSpecies(page);
}

QString ProtocolSelection::selectProtocol(PageInputs &page, int index)
{
    const ProtocolEntry *entry = ChemoCatalogue::protocol(index);
    // An index the catalogue does not know leaves the page unchanged.
    if (!entry)
        return QString();
    if (entry->variant(page.species).allowed) {
        loadDefaults(page, index);
        return QString();
    }
    resetForSpecies(page);
    selectSpecies(page, entry->meantFor);
    // Runs after selectSpecies, so the rows loaded are the new species' variant.
    loadDefaults(page, ChemoCatalogue::startingProtocol);
    // The defaults on show are not the user's choice: a preview asks for a protocol first.
    page.protocolChosen = false;
    return entry->refusal;
}

void ProtocolSelection::loadDefaults(PageInputs &page, int index)
{
    const ProtocolEntry *entry = ChemoCatalogue::protocol(index);
    page.protocol = index;
    page.rows = entry->variant(page.species).rows;
    page.protocolChosen = true;
}

}  // namespace chemo
