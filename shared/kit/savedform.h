#pragma once
// What a creator's save would write, made in memory (QuizCreator::savedForm): copies
// of the documents a writer changes while it builds the file, so that the window's
// own documents stay as they are, and the form of a rich document.

#include "shared/richdoc/richquizdocument.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace zant::kit {

// A copy of doc that a writer may change: its content, font, tabs, notes and colour, without
// what only the editor showing it holds (copyContent: the caret, the selection, the
// scroll offsets).
std::unique_ptr<RichQuizDocument> copyOfDocument(const RichQuizDocument &doc);

// The bytes a save writes of doc, without what only the view holds: the form leaves
// that out, so that moving about a work changes nothing of it.
QByteArray documentFormBytes(const RichQuizDocument &doc);
// The same of a document's bytes as a save wrote them.
QByteArray documentFormBytes(const QByteArray &saved);

// Copies of several documents, kept together; pointers() gives them in order.
class DocumentCopies {
public:
    RichQuizDocument *add(const RichQuizDocument &doc);
    std::vector<RichQuizDocument *> pointers() const;

private:
    std::vector<std::unique_ptr<RichQuizDocument>> m_docs;
};

// The form of a save that writes one rich document (the one entry named ""; its bytes
// as documentFormBytes gives them): build makes the document into out, an empty copy
// of scratch (the editor the save builds in, whose state the file takes). A build
// that throws leaves in out what it made so far, and that is the form.
QMap<QString, QByteArray> documentForm(const RichQuizDocument &scratch,
                                       const std::function<void(RichQuizDocument &out)> &build);

} // namespace zant::kit
