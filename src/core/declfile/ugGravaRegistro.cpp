/*
 * Builds the fixed-width text records of a declaration file (types 0, 1, 2 and 9) from the segment
 * layouts given by `segmentos`. `monta` walks a record type's segments in order and lets each
 * record's builder fill computed segments itself, keyed by the segment's start position. Every
 * other segment is filled from the source row through `Montagem`. `Montagem` formats each value by
 * field kind, converts it to CP1252, checks its width and pads it, so that every record comes out
 * exactly `TamanhoRegistro` bytes plus CR LF. Bad data raises `ErroGravacao`, which names the
 * record type, the field and the value; layout mistakes raise `std::logic_error`.
 */
#include "core/declfile/ugGravaRegistro.h"

#include <map>
#include <mutex>

#include "core/common/Maiusculas.h"
#include "core/common/Programa.h"
#include "core/common/Registro.h"
#include "core/declfile/Cp1252.h"
#include "core/declfile/ugClArquivo.h"

namespace orvela {

// The message reads "registro <type>, campo <field> ("<value>"): <reason>", with the value passed
// through `valorVisivel`.
ErroGravacao::ErroGravacao(char tipo, std::string c, std::string v, const std::string& motivo)
    : std::runtime_error("registro " + std::string(1, tipo) + ", campo " + c + " (\"" + valorVisivel(v) +
                         "\"): " + motivo),
      tipoRegistro(tipo),
      campo(std::move(c)),
      valor(std::move(v)),
      motivo(motivo)
{
}

namespace {

bool branco(std::string_view s)
{
    return s.find_first_not_of(' ') == std::string_view::npos;
}

std::string_view apara(std::string_view s)
{
    auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool digitos(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

std::string zeros(long n, int largura, char tipo, const char* campo)
{
    std::string s = std::to_string(n);
    // Example: zeros(12, 6) gives "000012"; a negative number or 1234567 throws.
    if (n < 0 || int(s.size()) > largura)
        throw ErroGravacao(tipo, campo, s, "não cabe em " + std::to_string(largura) + " posições");
    return std::string(std::size_t(largura) - s.size(), '0') + s;
}

// Builds one record segment by segment; every piece is checked against its
// width before it is appended, so a bad value never shifts what follows.
class Montagem {
public:
    explicit Montagem(char tipo) : tipo_(tipo) { bytes_.reserve(TamanhoRegistroComFim); }

    // `valor` in UTF-8, already in its final form.
    void poe(const SegmentoRegistro& s, std::string_view valor, const char* nome)
    {
        // Segments must come contiguous and in layout order: with 23 bytes built, the next segment
        // must start at position 24.
        if (int(bytes_.size()) != s.inicio - 1)
            throw std::logic_error("segmentos fora de ordem");
        std::string cp, invalido;
        // Conversion comes before the length check, so the width is measured in CP1252 bytes, one
        // per character, not in UTF-8 bytes.
        if (!cp1252::deUtf8(valor, cp, &invalido))
            throw ErroGravacao(tipo_, nome, std::string(valor),
                               "caractere não representável no arquivo: \"" + invalido + "\"");
        // A control character (NUL, a line break, ...) would corrupt the fixed-width record.
        for (unsigned char c : cp)
            if (c < 0x20 || c == 0x7F)
                throw ErroGravacao(tipo_, nome, std::string(valor), "caractere de controle dentro do campo");
        if (int(cp.size()) > s.tamanho)
            throw ErroGravacao(tipo_, nome, std::string(valor),
                               "mais longo que o campo (" + std::to_string(s.tamanho) + ")");
        // Short values are padded with spaces on the right to the segment width.
        cp.append(std::size_t(s.tamanho) - cp.size(), ' ');
        bytes_ += cp;
    }

    // A store value by the kind of its field (see formata).
    void campo(const SegmentoRegistro& s, std::string_view valor, const char* nome)
    {
        // Formatting and placing errors are both rethrown with the value as it came in, keeping
        // their reason.
        try {
            poe(s, formata(tipo_, s, valor, nome), nome);
        } catch (const ErroGravacao& e) {
            // Report the value as stored, not as it was being formed.
            throw ErroGravacao(tipo_, nome, std::string(valor), e.motivo);
        }
    }

    // N: digits, right-aligned and zero-filled; D: eight digits; A and C: as
    // held, in capitals (accents kept). A blank value takes the segment's default,
    // else stays blank.
    static std::string formata(char tipo, const SegmentoRegistro& s, std::string_view valor, const char* nome)
    {
        // Blank means spaces only, so an empty string also takes the default.
        if (branco(valor))
            return s.padrao;
        auto v = apara(valor);
        switch (s.tipo) {
        case TipoCampo::Numerico:
            if (!digitos(v))
                throw ErroGravacao(tipo, nome, std::string(valor), "não numérico");
            if (int(v.size()) > s.tamanho)
                throw ErroGravacao(tipo, nome, std::string(valor),
                                   "mais longo que o campo (" + std::to_string(s.tamanho) + ")");
            // Example: "  42 " in a five-position numeric field is trimmed to "42" and becomes
            // "00042".
            return std::string(std::size_t(s.tamanho) - v.size(), '0') + std::string(v);
        case TipoCampo::Data:
            // A date must be all digits and exactly as wide as its segment.
            if (!digitos(v) || int(v.size()) != s.tamanho)
                throw ErroGravacao(tipo, nome, std::string(valor), "data fora do formato ddmmaaaa");
            return std::string(v);
        // A segment meant to hold only blanks refuses any non-blank value.
        case TipoCampo::Brancos: throw ErroGravacao(tipo, nome, std::string(valor), "campo só de brancos");
        default: {
            // Trailing blanks are only fill; leading ones are content.
            auto fim = valor.find_last_not_of(' ');
            return Maiusculas(valor.substr(0, fim + 1));
        }
        }
    }

    std::string termina()
    {
        // Checked before the line end is added: a layout whose segments do not add up to the
        // record size is a program error.
        if (bytes_.size() != std::size_t(TamanhoRegistro))
            throw std::logic_error("registro de tamanho errado");
        bytes_ += "\r\n";
        return std::move(bytes_);
    }

private:
    char tipo_;
    std::string bytes_;
};

// Positions of the segments' store fields in a table, worked out once per
// table: looking fields up by name for every record would dominate the run.
const std::vector<int>& posicoes(char tipo, const Tabela& tabela)
{
    struct Entrada {
        std::string nome;
        std::size_t campos;
        std::vector<int> posicoes;
    };
    static std::mutex trava;
    // Keyed by record type and table address; the stored name and field count detect a different
    // table reusing the same address.
    static std::map<std::pair<char, const Tabela*>, Entrada> cache;
    // The cache is static and shared, so lookups and rebuilds are done under the lock.
    std::lock_guard<std::mutex> l(trava);
    auto& e = cache[{tipo, &tabela}];
    if (e.nome != tabela.nome || e.campos != tabela.campos.size() || e.posicoes.empty()) {
        e.nome = tabela.nome;
        e.campos = tabela.campos.size();
        e.posicoes.clear();
        for (const auto& s : segmentos(tipo, AnoLayout::Atual))
            e.posicoes.push_back(*s.campo ? tabela.posicao(s.campo) : -1);
    }
    // The reference stays valid after the lock is released because map entries are never erased.
    return e.posicoes;
}

// Fills every segment: computed ones through `especial`, which returns false
// for a segment it leaves to the generic rule.
template <class F>
std::string monta(char tipo, const Registro* linha, F especial)
{
    Montagem m(tipo);
    const auto& segs = segmentos(tipo, AnoLayout::Atual);
    const std::vector<int>* pos = linha ? &posicoes(tipo, linha->tabela()) : nullptr;
    for (std::size_t i = 0; i < segs.size(); ++i) {
        const auto& s = segs[i];
        if (especial(m, s))
            continue;
        // The generic rule, in order: unnamed blank segments are filled with spaces, other unnamed
        // segments take their default, then the cached position, then lookup by name. A named
        // segment with no source row throws.
        if (s.tipo == TipoCampo::Brancos && !*s.campo)
            m.poe(s, "", "brancos");
        else if (!*s.campo)
            m.poe(s, s.padrao, s.rotulo);
        else if (pos && (*pos)[i] >= 0)
            m.campo(s, linha->valores()[std::size_t((*pos)[i])], s.campo);
        else if (linha)
            m.campo(s, (*linha)[s.campo], s.campo);  // throws for a field the table lacks
        else
            throw std::logic_error("registro sem linha de origem");
    }
    return m.termina();
}

const std::string& valor(const Registro& r, const char* campo)
{
    return r[campo];
}

}  // namespace

std::string marcaVersao()
{
    const std::string v = Versao();  // "2009.01.01"
    // Example: "2009.01.01" gives "V0101"; it assumes the version string has at least ten
    // characters.
    return "V" + v.substr(5, 2) + v.substr(8, 2);
}

std::string dataRetificacaoRegistro0(const Registro& resp, const CabecalhoArquivo& cab)
{
    std::string d;
    const std::string& guardada = valor(resp, "DaRetificacao");
    // A date kept as zeros is no date: the rectifying file then carries the
    // generation date, as it does for a blank one.
    if (cab.retificacao && cab.deCopias)
        d = branco(guardada) || guardada.find_first_not_of('0') == std::string::npos ? cab.dataGeracao
                                                                                     : guardada;
    else if (cab.retificacao)
        d = cab.dataGeracao;
    else if (cab.deCopias)
        d = guardada;
    return branco(d) ? "00000000" : d;
}

std::string dataGeracaoRegistro0(const Registro& resp, const CabecalhoArquivo& cab)
{
    std::string d;
    const std::string& guardada = valor(resp, "DaGeracao");
    // From copies the stored generation date is kept; when rectifying from copies a blank one is
    // replaced by the current date; in any other case the current date is used.
    if (!cab.retificacao && cab.deCopias)
        d = guardada;
    else if (cab.retificacao && cab.deCopias)
        d = branco(guardada) ? cab.dataGeracao : guardada;
    else
        d = cab.dataGeracao;
    return branco(d) ? "00000000" : d;
}

std::string montaRegistro0(const Registro& resp, std::string_view inscricao, std::string_view prefixo,
                           const CabecalhoArquivo& cab)
{
    // Cases are segment start positions in the record 0 layout; any other position returns false
    // and gets the generic fill.
    return monta('0', &resp, [&](Montagem& m, const SegmentoRegistro& s) {
        switch (s.inicio) {
        // A volume's record 0 is always sequence 1, whatever the run.
        case 1: m.poe(s, "000001", "Sequencial"); return true;
        case 7: m.campo(s, inscricao, "CoCgcCeiEstabelecimento"); return true;
        case 21: m.campo(s, prefixo, "NuPrefixoEstabelecimento"); return true;
        case 24: m.poe(s, "1", s.campo); return true;
        // "1" marks a rectifying file, "2" an original one.
        case 223: m.poe(s, cab.retificacao ? "1" : "2", s.campo); return true;
        case 224: m.campo(s, dataRetificacaoRegistro0(resp, cab), s.campo); return true;
        case 232: m.campo(s, dataGeracaoRegistro0(resp, cab), s.campo); return true;
        case 372: m.campo(s, cab.crea, s.campo); return true;
        case 392: m.poe(s, marcaVersao(), "versão"); return true;
        // " P" marks a partition file, which gets no hash; other files carry "A ".
        case 397: m.poe(s, cab.particao ? " P" : "A ", "partição"); return true;
        }
        return false;
    });
}

std::string montaRegistro1(long sequencia, const Registro& emp)
{
    // The linked inscription fills 281-294 as one 14-digit number.
    const SegmentoRegistro inteiro{-1, 281, 14, TipoCampo::Numerico, "", "CoCgcVinculado", ""};
    // Example: "123" becomes "00000000000123", split into "00" and "000000000123"; a blank value
    // takes the ad-hoc segment's empty default and is padded to 14 blanks.
    std::string vinculado = Montagem::formata('1', inteiro, valor(emp, "CoCgcVinculado"), "CoCgcVinculado");
    vinculado.resize(14, ' ');
    return monta('1', &emp, [&](Montagem& m, const SegmentoRegistro& s) {
        switch (s.inicio) {
        case 1: m.poe(s, zeros(sequencia, 6, '1', "Sequencial"), "Sequencial"); return true;
        case 281: m.poe(s, vinculado.substr(0, 2), "CoCgcVinculado"); return true;
        case 283: m.poe(s, vinculado.substr(2, 12), "CoCgcVinculado"); return true;
        // Only "1", after trimming, stays "1"; any other value, blank included, is written as "2".
        case 332: m.poe(s, apara(valor(emp, s.campo)) == "1" ? "1" : "2", s.campo); return true;
        }
        return false;
    });
}

std::string montaRegistro2(long sequencia, const Registro& vinc, std::string_view inscricao,
                           std::string_view prefixo)
{
    return monta('2', &vinc, [&](Montagem& m, const SegmentoRegistro& s) {
        switch (s.inicio) {
        case 1: m.poe(s, zeros(sequencia, 6, '2', "Sequencial"), "Sequencial"); return true;
        // Each record 2 repeats the inscription and prefix of its establishment.
        case 7: m.campo(s, inscricao, s.campo); return true;
        case 21: m.campo(s, prefixo, s.campo); return true;
        }
        return false;
    });
}

std::string montaRegistro9(long sequencia, std::string_view inscricao, std::string_view prefixo,
                           long registros1, long registros2, bool deCopias, std::string_view pesquisa)
{
    // There is no source row, so every segment with a store field must be handled here; one left
    // to the generic rule would throw.
    return monta('9', nullptr, [&](Montagem& m, const SegmentoRegistro& s) {
        switch (s.inicio) {
        case 1: m.poe(s, zeros(sequencia, 6, '9', "Sequencial"), "Sequencial"); break;
        case 7: m.campo(s, inscricao, "CoCgcCeiEstabelecimento"); break;
        case 21: m.campo(s, prefixo, "NuPrefixoEstabelecimento"); break;
        // The counts are per volume and must fit in six digits, or an `ErroGravacao` is raised.
        case 24: m.poe(s, zeros(registros1, 6, '9', s.rotulo), s.rotulo); break;
        case 30: m.poe(s, zeros(registros2, 6, '9', s.rotulo), s.rotulo); break;
        // The first character of the system code, then "2" for a file built from copies, "1"
        // otherwise.
        case 36: m.poe(s, CodigoSO().substr(0, 1) + (deCopias ? "2" : "1"), s.rotulo); break;
        case 38: m.campo(s, pesquisa, "NuRespostaPesquisa"); break;
        case 519: m.poe(s, "", s.rotulo); break;  // the hash is stamped after the file is closed
        default: return false;
        }
        return true;
    });
}

}  // namespace orvela
