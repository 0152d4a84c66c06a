#pragma once
// A document laid out for paper from another one's text: its pictures are the source
// document's, which holds them as resources of its own.
#include <QTextDocument>

class PrintPageDocument : public QTextDocument {
public:
    explicit PrintPageDocument(QTextDocument* source);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QTextDocument* m_source;
};
