// SPDX-License-Identifier: MIT
// The visible list, its search and its selection, as HistoryList keeps them.
#include "model/BrimletModel.h"

#include <utility>

namespace brimlet {

void BrimletModel::reload()
{
    m_list.reload();
}

bool BrimletModel::searching() const
{
    return m_list.searching();
}

void BrimletModel::setQuery(const QString& query)
{
    m_list.setQuery(query);
}

void BrimletModel::setCategory(Category category)
{
    m_list.setCategory(category);
}

void BrimletModel::setSelection(const std::optional<QUuid>& selection)
{
    m_list.setSelection(selection);
}

void BrimletModel::moveSelection(int step)
{
    m_list.moveSelection(step);
}

std::optional<Clip> BrimletModel::selectedClip() const
{
    return m_list.selectedClip();
}

void BrimletModel::prepareForOpen()
{
    // A new history started over a damaged file is told once, at the next open.
    setNotice(std::exchange(m_openNotice, std::nullopt));
    m_list.resetForOpen();
    ++m_openCount;
    emit openCountChanged();
}

} // namespace brimlet
