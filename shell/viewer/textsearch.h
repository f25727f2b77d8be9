#pragma once
// The viewer's search, one page per step so that the window can let its event
// loop run between pages: case-insensitive, continuing after the previous hit on
// the page shown, then page by page towards the end; it never wraps to page 1.

#include <QString>
#include <functional>

namespace zant::viewer {

class TextSearch {
public:
    // Text of a 1-based PDF page.
    using PageTextFn = std::function<QString(int page)>;

    explicit TextSearch(PageTextFn pageText) : m_pageText(std::move(pageText)) {}

    // Starts a search for `needle` (an empty one is searched as one blank) on
    // `page` of a document of `pageCount` pages. With `previousEnd` -1 the page is
    // searched from its first character, otherwise after the previous hit.
    void begin(const QString &needle, int page, int pageCount, int previousEnd);
    // Searches one page; true when the search has ended (found or not).
    bool step();
    bool finished() const { return m_done; }
    bool found() const { return m_hit >= 0; }
    // The page searched last: the page of the hit, or the last page on a miss.
    int page() const { return m_page; }
    int hitStart() const { return m_hit; }
    int hitEnd() const { return m_hit < 0 ? -1 : m_hit + int(m_needle.size()) - 1; }
    const QString &needle() const { return m_needle; }

private:
    PageTextFn m_pageText;
    QString m_needle;
    int m_page = 0;
    int m_pageCount = 0;
    int m_from = 0;
    int m_hit = -1;
    bool m_first = true;
    bool m_done = true;
};

} // namespace zant::viewer
