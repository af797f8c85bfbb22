#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace orvela {

class Registro;

// Every record of a declaration file is this many characters, plus CR LF.
inline constexpr int TamanhoRegistro = 550;
inline constexpr int TamanhoRegistroComFim = 552;

// Kinds of a field in a record.
enum class TipoCampo : char {
    Numerico = 'N',   // digits, right-aligned, zero-filled
    Alfa = 'A',       // text, left-aligned, blank-filled, in capitals
    Data = 'D',       // ddmmaaaa, "00000000" for none
    Constante = 'C',  // a constant or a code of fixed meaning
    Brancos = 'B',    // blanks only
};

// Which layout a file is read with. Files are always written in the current one.
enum class AnoLayout { Atual, Anterior };
int anoDoLayout(AnoLayout ano);  // 2009 or 2008

// One field of a record: label, 1-based start and length. A new descriptor
// (empty label, start 0, length 0) is an empty slot.
class TArquivo {
public:
    std::string rotulo;
    int inicio = 0;
    int tamanho = 0;
    TipoCampo tipo = TipoCampo::Brancos;

    bool vazio() const { return inicio == 0 || tamanho == 0; }
    int fim() const { return inicio + tamanho - 1; }  // last position
};

// A fixed number of descriptors, one per slot, for one record type.
class TArquivoTuka {
public:
    virtual ~TArquivoTuka() = default;
    char tipoRegistro() const { return tipo_; }
    int quantidade() const { return int(campos_.size()); }
    // Throws std::out_of_range for a slot outside the set.
    TArquivo& operator[](int slot) { return campos_.at(slot); }
    const TArquivo& operator[](int slot) const { return campos_.at(slot); }

protected:
    TArquivoTuka(char tipo, int slots) : tipo_(tipo), campos_(slots) {}

private:
    char tipo_;
    std::vector<TArquivo> campos_;
};

class TArquivoTukaTipoZero : public TArquivoTuka {
public:
    TArquivoTukaTipoZero() : TArquivoTuka('0', 26) {}
};
class TArquivoTukaTipoUm : public TArquivoTuka {
public:
    TArquivoTukaTipoUm() : TArquivoTuka('1', 52) {}
};
class TArquivoTukaTipoDois : public TArquivoTuka {
public:
    TArquivoTukaTipoDois() : TArquivoTuka('2', 87) {}
};
class TArquivoTukaTipoNove : public TArquivoTuka {
public:
    TArquivoTukaTipoNove() : TArquivoTuka('9', 10) {}
};

// The four descriptor sets of one layout year, addressed by set and slot, so
// one reading code serves both years.
class LayoutArquivo {
public:
    explicit LayoutArquivo(AnoLayout ano = AnoLayout::Atual) { carrega(ano); }

    // Overwrites every slot the year describes; slots it does not describe
    // keep what they held.
    void carrega(AnoLayout ano);

    AnoLayout ano() const { return ano_; }
    int tamanhoRegistro() const { return tamanhoRegistro_; }
    // The set of record type '0', '1', '2' or '9'; nullptr for any other.
    const TArquivoTuka* conjunto(char tipoRegistro) const;

    TArquivoTukaTipoZero tipoZero;
    TArquivoTukaTipoUm tipoUm;
    TArquivoTukaTipoDois tipoDois;
    TArquivoTukaTipoNove tipoNove;

private:
    AnoLayout ano_ = AnoLayout::Atual;
    int tamanhoRegistro_ = 0;
};

// The whole of a record, slotted fields and the unnamed stretches between
// them, in position order. The writer walks this; it is also what ties a slot
// to its store field.
struct SegmentoRegistro {
    int slot;    // -1 for a stretch that has no slot
    int inicio;  // 1-based
    int tamanho;
    TipoCampo tipo;
    const char* rotulo;  // descriptor label ("" for no slot)
    const char* campo;   // store field written here as held, or "" when the writer computes it
    const char* padrao;  // value when the stored one is blank; the constant of a fixed stretch
};
const std::vector<SegmentoRegistro>& segmentos(char tipoRegistro, AnoLayout ano);

// The descriptor's characters of a single-byte record, untrimmed. Empty when
// start or length is 0, length exceeds 256 or start plus length exceeds 65536;
// cut short where the record ends.
std::string extraiCampo(std::string_view registro, const TArquivo& d);

// True when each of the first `tamanho` characters is a digit (false when the
// text is shorter than that).
bool ehNumerico(std::string_view texto, int tamanho);

// The value of `campo` in a store row, left-aligned and blank-filled to the
// field's width in the store, in capitals (Maiusculas; UTF-8; width in characters).
// Throws std::length_error when the stored value is longer than the width, and
// std::out_of_range for a field the table does not have.
std::string gravaCampo(const Registro& linha, std::string_view campo);

}  // namespace orvela
