#include "textsearch.h"

namespace zant::viewer {

void TextSearch::begin(const QString &needle, int page, int pageCount, int previousEnd)
{
    m_needle = needle.isEmpty() ? QStringLiteral(" ") : needle;
    m_page = page;
    m_pageCount = pageCount;
    m_from = previousEnd < 0 ? 0 : previousEnd + 1;
    m_hit = -1;
    m_first = true;
    m_done = page < 1 || page > pageCount;
}

bool TextSearch::step()
{
    if (m_done)
        return true;
    if (!m_first) {
        if (m_page >= m_pageCount) {
            m_done = true;
            return true;
        }
        ++m_page;
        m_from = 0;
    }
    m_first = false;
    const QString text = m_pageText(m_page);
    m_hit = m_from <= text.size() ? int(text.indexOf(m_needle, m_from, Qt::CaseInsensitive)) : -1;
    if (m_hit >= 0 || m_page >= m_pageCount)
        m_done = true;
    return m_done;
}

} // namespace zant::viewer
