/*
 * Turns Command records into Qt actions and keeps their enable and check rules by id. Add wires
 * the action once; from then on a trigger runs beforeRun, the handler and afterRun, while Update
 * re-evaluates the stored rules.
 */
#include "CommandTable.h"

#include <QAction>
#include <QIcon>

QAction* CCommandTable::Add(Command command, QObject* parent,
                            const std::function<bool()>& beforeRun,
                            const std::function<void()>& afterRun) {
    auto* action = new QAction(command.strText, parent);
    const qsizetype newline = command.strPrompt.indexOf(u'\n');
    // Without a newline the index is -1, and left(-1) returns the whole prompt; "Open\nOpen file"
    // splits at 4.
    action->setStatusTip(command.strPrompt.left(newline));
    if (newline >= 0)
        action->setToolTip(command.strPrompt.mid(newline + 1));
    action->setShortcuts(command.keys);
    if (!command.strIcon.isEmpty())
        action->setIcon(QIcon(command.strIcon));
    action->setCheckable(static_cast<bool>(command.isChecked));
    // A menu draws a checkable action's picture in place of its check mark.
    action->setIconVisibleInMenu(!command.isChecked);
    QObject::connect(action, &QAction::triggered, parent,
                     [handler = std::move(command.handler), beforeRun, afterRun] {
                         if (!beforeRun())
                             return;
                         if (handler)
                             handler();
                         afterRun();
                     });
    // The rules are moved out only here, because the lines above still test isChecked. Adding an
    // id again replaces its entry.
    m_entries[command.nId] =
        Entry{action, std::move(command.isEnabled), std::move(command.isChecked)};
    return action;
}

QAction* CCommandTable::Action(int nId) const {
    const auto it = m_entries.find(nId);
    return it == m_entries.end() ? nullptr : it->second.pAction;
}

// setChecked emits toggled, not triggered, so refreshing the states runs no handler.
void CCommandTable::Update() const {
    for (const auto& [id, entry] : m_entries) {
        entry.pAction->setEnabled(!entry.isEnabled || entry.isEnabled());
        if (entry.isChecked)
            entry.pAction->setChecked(entry.isChecked());
    }
}
