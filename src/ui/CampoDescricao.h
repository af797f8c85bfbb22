#pragma once
#include <QLineEdit>

namespace orvela {

// The description of a code, from a reference table: read-only, out of the
// Tab order. A text wider than the field ends in "…" instead of being cut at
// the border, and the whole of it shows on hover; text() keeps it whole.
class CampoDescricao : public QLineEdit {
public:
    explicit CampoDescricao(const char* nome, QWidget* pai = nullptr);

    // What the field shows: the text, or its beginning and "…".
    QString textoVisivel() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QRect areaDoTexto() const;
};

}  // namespace orvela
