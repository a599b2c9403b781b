// SPDX-License-Identifier: MIT
#include "settings/findsettings.h"

#include "settings/settingstext.h"

namespace quendle {

namespace {

// Ties each settings key to the FindOptions member it stands for. Loading and saving both walk
// this one table, so a box listed there is read and written under the same key.
struct OptionKey {
    QLatin1StringView name;
    // A pointer to member: `options.*key.option` reaches this box in whichever FindOptions is at
    // hand.
    bool FindOptions::*option;
};

constexpr OptionKey Keys[] = {
    {QLatin1StringView("Find/MatchCase"), &FindOptions::matchCase},
    {QLatin1StringView("Find/WholeWords"), &FindOptions::wholeWords},
    {QLatin1StringView("Find/RegularExpression"), &FindOptions::regularExpression},
};

}  // namespace

FindOptions loadFindOptions(QSettings& store)
{
    FindOptions options;
    for (const OptionKey& key : Keys) {
        const std::optional<bool> value = textToBool(store.value(key.name).toString());
        options.*key.option = value.value_or(false);
    }
    return options;
}

void saveFindOptions(QSettings& store, const FindOptions& options)
{
    for (const OptionKey& key : Keys)
        store.setValue(key.name, boolToText(options.*key.option));
    store.sync();
}

}  // namespace quendle
