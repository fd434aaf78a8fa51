#include "CommandTable.h"

#include <QAction>
#include <QIcon>

QAction* CCommandTable::Add(CommandSpec spec, QObject* parent,
                            const std::function<void()>& afterRun) {
    auto* action = new QAction(spec.strText, parent);
    const qsizetype newline = spec.strPrompt.indexOf(u'\n');
    action->setStatusTip(spec.strPrompt.left(newline));
    if (newline >= 0)
        action->setToolTip(spec.strPrompt.mid(newline + 1));
    action->setShortcuts(spec.keys);
    if (!spec.strIcon.isEmpty())
        action->setIcon(QIcon(spec.strIcon));
    action->setCheckable(static_cast<bool>(spec.isChecked));
    QObject::connect(action, &QAction::triggered, parent,
                     [handler = std::move(spec.handler), afterRun] {
                         if (handler)
                             handler();
                         afterRun();
                     });
    m_entries[spec.nId] = Entry{action, std::move(spec.isEnabled), std::move(spec.isChecked)};
    return action;
}

QAction* CCommandTable::Action(int nId) const {
    const auto it = m_entries.find(nId);
    return it == m_entries.end() ? nullptr : it->second.pAction;
}

void CCommandTable::Update() const {
    for (const auto& [id, entry] : m_entries) {
        entry.pAction->setEnabled(!entry.isEnabled || entry.isEnabled());
        if (entry.isChecked)
            entry.pAction->setChecked(entry.isChecked());
    }
}
