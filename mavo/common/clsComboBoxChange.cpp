#include "mavo/common/clsComboBoxChange.h"

#include "platform/basic/BasicError.h"
#include "platform/basic/Compare.h"
#include "platform/basic/Text.h"
#include "platform/forms/ComboBox.h"
#include "platform/fs/Files.h"
#include "platform/registry/Settings.h"

#include <QSignalBlocker>

namespace {

void Save(const QString& app, const QString& section, const QString& key, const QString& value)
{
    if (!registry::SaveSetting(app, section, key, value))
        throw basic::BasicError(basic::errInvalidCall);
}

} // namespace

void clsComboBoxChange::ComboBoxItemsAdd(forms::ComboBox& cb, const QString& sAppEXEName, const QString& sRegSect,
                                         const QString& sRegKey, bool bPath, bool bString)
{
    if (bString) {
        // Cut at every single blank: two blanks in a row leave a free place.
        const QString value = basic::Trim(registry::GetSetting(sAppEXEName, sRegSect, sRegKey));
        const QStringList pieces = basic::Split(value, QStringLiteral(" "));
        for (int i = 0; i < kEntries; ++i)
            m_entries[std::size_t(i)] = i < pieces.size() ? pieces[i] : QString();
    } else {
        for (int i = 0; i < kEntries; ++i) {
            const QString value = registry::GetSetting(sAppEXEName, sRegSect, sRegKey + QString::number(i));
            m_entries[std::size_t(i)] = value.isEmpty() || (bPath && !fs::NormalFileExists(value)) ? QString() : value;
        }
    }
    ComboBoxTextChange(cb, QString(), true, sAppEXEName, sRegSect, sRegKey, bPath, bString, false);
}

void clsComboBoxChange::ComboBoxTextChange(forms::ComboBox& cb, const QString& sLastItem, bool bFormLoad,
                                           const QString& sAppEXEName, const QString& sRegSect,
                                           const QString& sRegKey, bool /*bPath*/, bool bString,
                                           bool /*bSort*/)
{
    ComboBoxItemToTop(sLastItem);

    // Close the gaps, keeping the order.
    std::size_t next = 0;
    for (const QString& entry : std::array<QString, kEntries>(m_entries)) {
        if (!entry.isEmpty())
            m_entries[next++] = entry;
    }
    for (; next < m_entries.size(); ++next)
        m_entries[next].clear();

    if (bFormLoad) {
        cb.Clear();
    } else {
        // Only the list goes: the text the user just entered stays in the
        // edit field, and rebuilding the list raises no Click or Change.
        const QString edit = cb.Text();
        const QSignalBlocker quiet(cb);
        while (cb.ListCount() > 0)
            cb.RemoveItem(0);
        if (cb.Text() != edit)
            cb.Text(edit);
    }
    {
        const QSignalBlocker quiet(cb);
        const QString edit = cb.Text();
        for (const QString& entry : m_entries)
            cb.AddItem(entry);
        for (int i = kEntries - 1; i >= 0; --i) {
            if (cb.List(i).isEmpty())
                cb.RemoveItem(i);
        }
        if (cb.Text() != edit)
            cb.Text(edit);
    }

    if (bFormLoad)
        return;
    if (bString) {
        QStringList items;
        for (const QString& entry : m_entries)
            items.append(entry);
        Save(sAppEXEName, sRegSect, sRegKey, basic::Trim(items.join(QLatin1Char(' '))));
    } else {
        for (int i = 0; i < kEntries; ++i)
            Save(sAppEXEName, sRegSect, sRegKey + QString::number(i), m_entries[std::size_t(i)]);
    }
}

void clsComboBoxChange::ComboBoxItemToTop(const QString& text)
{
    if (!text.isEmpty()) {
        for (int i = kEntries - 1; i > 0; --i)
            m_entries[std::size_t(i)] = m_entries[std::size_t(i - 1)];
        m_entries[0] = text;
    }
    // The newest of equal entries stays.
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        if (m_entries[i].isEmpty())
            continue;
        for (std::size_t j = i + 1; j < m_entries.size(); ++j) {
            if (!m_entries[j].isEmpty() && basic::TextEquals(m_entries[i], m_entries[j]))
                m_entries[j].clear();
        }
    }
}
