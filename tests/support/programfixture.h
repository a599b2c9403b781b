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

// The program's windows over recovery and settings folders of the test's own, each window
// answering its boxes from a script of its own.
struct ProgramFixture {
    explicit ProgramFixture(Script script = Script::Strict)
        : editors(&store, *settingsStore,
                  {[script] {
                       auto dialogs = std::make_unique<ScriptedDialogs>();
                       if (script == Script::Loose)
                           dialogs->looseScript();
                       return dialogs;
                   },
                   {}})
    {
    }

    TemporarySettings settings;
    RecoveryStore store{{settings.filePath(QStringLiteral("data"))}};
    std::unique_ptr<QSettings> settingsStore = settings.store();
    Editors editors;

    static ScriptedDialogs& dialogs(Editors::Editor& e)
    {
        return static_cast<ScriptedDialogs&>(*e.dialogs);
    }
};

}  // namespace quendle::test
