// SPDX-License-Identifier: MIT
#pragma once

#include "app/editors.h"
#include "document/recoveryfile.h"
#include "support/scripteddialogs.h"
#include "support/settingsfixture.h"

#include <memory>

namespace quendle::test {

// What a script leaves unanswered: strict fails the test, loose lets it be (see
// ScriptedDialogs::looseScript).
enum class Script { Strict, Loose };

// The program's windows over a settings folder of the test's own, keeping their trees in
// `recoveryFolders` (a folder of the test's own when none are named), each window answering
// its boxes from a script of its own, or with the dialogs `dialogs` makes.
struct ProgramFixture {
    explicit ProgramFixture(Script script = Script::Strict, QStringList recoveryFolders = {})
        : ProgramFixture(scripted(script), std::move(recoveryFolders))
    {
    }
    ProgramFixture(Editors::DialogsMaker dialogs, QStringList recoveryFolders)
        : editors(*settingsStore, std::move(dialogs),
                  recoveryFolders.isEmpty() ? QStringList{settings.filePath(QStringLiteral("data"))}
                                            : std::move(recoveryFolders))
    {
    }

    TemporarySettings settings;
    std::unique_ptr<QSettings> settingsStore = settings.store();
    Editors editors;
    const RecoveryStore& store = editors.recoveryStore();

    static ScriptedDialogs& dialogs(Editors::Editor& e)
    {
        return static_cast<ScriptedDialogs&>(*e.dialogs);
    }

    static Editors::DialogsMaker scripted(Script script)
    {
        return {[script] {
                    auto dialogs = std::make_unique<ScriptedDialogs>();
                    if (script == Script::Loose)
                        dialogs->looseScript();
                    return dialogs;
                },
                {}};
    }
};

}  // namespace quendle::test
