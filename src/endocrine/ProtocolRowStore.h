#pragma once

#include "practice/Database.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace endocrine {

// Writes the single Protocols row and reads it back inside one transaction, so the record handed
// to the sheet is exactly the one this preview stored, and a failure leaves the previous record
// whole. nullopt with `error` set on any failure (nothing is then stored).
std::optional<QVariantMap> storeProtocolRow(practice::Database &database, const practice::FieldValues &values,
                                            QString *error);

}  // namespace endocrine
