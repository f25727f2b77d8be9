#include "savedform.h"

#include "shared/richdoc/richcontent.h"

#include <exception>

namespace zant::kit {

std::unique_ptr<RichQuizDocument> copyOfDocument(const RichQuizDocument &doc)
{
    auto copy = std::make_unique<RichQuizDocument>();
    copyContent(doc, *copy);
    copy->SetColorC(quint32(doc.ColorC()));
    return copy;
}

QByteArray documentFormBytes(const RichQuizDocument &doc)
{
    return copyOfDocument(doc)->SaveToBytes();
}

QByteArray documentFormBytes(const QByteArray &saved)
{
    RichQuizDocument doc;
    try {
        doc.LoadFromBytes(saved);
    } catch (const std::exception &) {
        return saved; // not a document: the bytes as they are
    }
    return documentFormBytes(doc);
}

RichQuizDocument *DocumentCopies::add(const RichQuizDocument &doc)
{
    m_docs.push_back(copyOfDocument(doc));
    return m_docs.back().get();
}

std::vector<RichQuizDocument *> DocumentCopies::pointers() const
{
    std::vector<RichQuizDocument *> list;
    for (const auto &d : m_docs)
        list.push_back(d.get());
    return list;
}

QMap<QString, QByteArray> documentForm(const RichQuizDocument &scratch,
                                       const std::function<void(RichQuizDocument &out)> &build)
{
    const auto out = copyOfDocument(scratch);
    out->Clear();
    try {
        build(*out);
    } catch (const std::exception &) {
        // A work the save refuses: what the writer made of it stands for it.
    }
    return {{QString(), documentFormBytes(*out)}};
}

} // namespace zant::kit
