/*
 * Checks the structure of a declaration file record by record while loading it into the te8 tables
 * of the scratch database. Analisa copies the file to a working copy named for its run and clears
 * the previous load. Then, in one transaction, AnaliseEmCurso::executa reads the copy through a
 * Leitor and sends each record to registro0, registro1, registro2 or registro9. These check order
 * and content against the previous record and feed CargaTe8. The first fault stops the run with a
 * code and report lines, which Analisa stores in te8stru. The outcome and the rectification flag
 * choose the ResultadoAnalise code.
 */
#include "core/declfile/ugAnaliseEstrutura.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <SQLiteCpp/Transaction.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "core/common/ArquivoComum.h"
#include "core/common/ErroSistema.h"
#include "core/common/Temporarios.h"
#include "core/declfile/Cp1252.h"
#include "core/declfile/ugAnaliseEstruturaCarga.h"
#include "core/rules/Primitivas.h"
#include "core/store/AcessoTabela.h"

namespace orvela {

namespace fs = std::filesystem;

// A printable byte is shown as its UTF-8 character. Any other byte is shown in hex followed by
// "(hexadecimal)".
std::string mostraByte(unsigned char c)
{
    if (ByteImprimivel(c))
        return cp1252::paraUtf8(std::string_view(reinterpret_cast<const char*>(&c), 1));
    return ByteHex(c) + "(hexadecimal)";
}

namespace {

// The read buffer and the copy blocks are never larger than these.
constexpr size_t kTamanhoBuffer = 32767;
constexpr size_t kBlocoCopia = 32766;
constexpr unsigned char kCtrlZ = 26;
// The copy moves the bar from 0 to 8, and the records move it on from 8 to 100 in 92 steps.
constexpr int kPassosBarra = 92;  // the bar runs from 8 to 100

struct Fecha {
    void operator()(std::FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using Arquivo = std::unique_ptr<std::FILE, Fecha>;

// Blocks of the file through one fixed buffer; a record that straddles two
// blocks is moved to the front before the next block is read.
class Leitor {
public:
    explicit Leitor(std::FILE* f) : f_(f) {}

    // Makes at least `n` bytes available (fewer only at the end of the file).
    size_t garante(size_t n)
    {
        // A request larger than the buffer is capped, so a caller can never get more than
        // kTamanhoBuffer bytes at once.
        n = std::min(n, buf_.size());
        if (fim_ - ini_ >= n || fimArquivo_)
            return fim_ - ini_;
        // Moves the unread bytes to the front, so a record split across two reads becomes
        // contiguous. For example, with ini_ = 32000 and fim_ = 32767, 767 bytes move and up to
        // 32000 new ones are read after them.
        std::memmove(buf_.data(), buf_.data() + ini_, fim_ - ini_);
        fim_ -= ini_;
        ini_ = 0;
        while (fim_ < n && !fimArquivo_) {
            // Fills all the free space, not just n bytes, so that most calls are answered from the
            // buffer.
            size_t lidos = std::fread(buf_.data() + fim_, 1, buf_.size() - fim_, f_);
            fim_ += lidos;
            // A read of zero bytes stands for both end of file and error, and ferror tells the two
            // apart.
            if (lidos == 0) {
                fimArquivo_ = true;
                erro_ = std::ferror(f_) != 0;
            }
        }
        return fim_ - ini_;
    }
    const char* dados() const { return buf_.data() + ini_; }
    size_t disponiveis() const { return fim_ - ini_; }
    void consome(size_t n) { ini_ += std::min(n, fim_ - ini_); }
    bool erro() const { return erro_; }

private:
    std::FILE* f_;
    std::array<char, kTamanhoBuffer> buf_{};
    size_t ini_ = 0, fim_ = 0;
    bool fimArquivo_ = false, erro_ = false;
};

std::string erroGravacaoCopia(const fs::path& destino, int e)
{
    const std::string t = descreveErroSistema(e);
    return "Não foi possível gravar a cópia de trabalho em " + destino.parent_path().string() +
           (t.empty() ? "." : ": " + t + ".");
}

// Working copies of runs that were killed: the caller holds the folder's lock,
// so no other run owns one.
void removeCopiasAntigas(const fs::path& dados)
{
    std::error_code ec;
    for (fs::directory_iterator it(dados, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        // Only names that start with kCopiaAnalise and end in ".$$$" are removed, and failures are
        // ignored.
        if (nome.rfind(kCopiaAnalise, 0) == 0 && nome.size() > 4 && nome.substr(nome.size() - 4) == ".$$$") {
            std::error_code e2;
            fs::remove(it->path(), e2);
        }
    }
}

fs::path nomeCopia(const fs::path& dados)
{
    // Named for its run, so any later run removes it should this one be killed.
    return nomeTemporario(dados, std::string_view(kCopiaAnalise, std::strlen(kCopiaAnalise) - 1), ".$$$");
}

// Copies a regular file of at most a declaration's size; empty when done,
// else what went wrong in Portuguese. Nothing is copied from a file that is
// too large, a FIFO or a device.
std::string copiaArquivo(const fs::path& origem, const fs::path& destino, Progresso& progresso)
{
    std::error_code ec;
    // A leftover destination is removed first, so a failed copy cannot leave an earlier file's
    // bytes in its place.
    fs::remove(destino, ec);
    std::string motivo;
    const int fd = abreArquivoComum(origem, motivo);
    if (fd < 0)
        return motivo;
    // When fdopen fails the descriptor is still open and Arquivo does not own it, so it is closed
    // by hand.
    Arquivo in(::fdopen(fd, "rb"));
    if (!in) {
        ::close(fd);
        return "Não foi possível ler o arquivo " + origem.string() + ".";
    }
    // When the size cannot be read, the bound is only enforced during the copy and the bar does
    // not move.
    const auto total = fs::file_size(origem, ec);
    const std::string grande = "O arquivo " + origem.string() +
                               " é maior do que uma declaração pode ser (999.999 registros de 552 bytes).";
    if (!ec && total > kMaximoBytesDeclaracao)
        return grande;
    Arquivo out(std::fopen(destino.c_str(), "wb"));
    if (!out) {
        const std::string t = descreveErroSistema(errno);
        return "Não foi possível criar a cópia de trabalho em " + destino.parent_path().string() +
               (t.empty() ? "." : ": " + t + ".");
    }
    std::vector<char> bloco(kBlocoCopia);
    unsigned long long copiados = 0;
    int posicao = 0;
    for (;;) {
        size_t n = std::fread(bloco.data(), 1, bloco.size(), in.get());
        if (n == 0)
            break;
        copiados += n;
        // A file that grows while it is copied is held to the same bound.
        if (copiados > kMaximoBytesDeclaracao)
            return grande;
        if (std::fwrite(bloco.data(), 1, n, out.get()) != n)
            return erroGravacaoCopia(destino, errno);
        if (!ec && total > 0) {
            // The bar advances in proportion to the bytes copied, capped at 8. For example, 500 of
            // 1000 bytes gives 4. avanca is called only when the step changes.
            int p = int(std::min<unsigned long long>(8, copiados * 8 / total));
            if (p != posicao)
                progresso.avanca(posicao = p);
        }
    }
    // fread returned 0 for both end of file and error, so read errors can only be found here,
    // after the loop.
    if (std::ferror(in.get()))
        return "Erro de leitura no arquivo " + origem.string() + ".";
    if (std::fflush(out.get()) != 0)
        return erroGravacaoCopia(destino, errno);
    // release hands the FILE to fclose directly, so its result can be checked and the deleter does
    // not close it a second time.
    if (std::fclose(out.release()) != 0)
        return erroGravacaoCopia(destino, errno);
    return {};
}

// Kind of the bytes after a record: 1 CR LF, 2 LF CR, 3 CR, 4 LF, 0 none.
int tipoTerminador(char b551, char b552)
{
    // For example, "\r\n" gives 1 and "\r" followed by anything else gives 3. Any other first byte
    // gives 0, which means the records have no terminator.
    if (b551 == '\r')
        return b552 == '\n' ? 1 : 3;
    if (b551 == '\n')
        return b552 == '\r' ? 2 : 4;
    return 0;
}

bool terminaCom(std::string_view reg, int tipo)
{
    // For types 1 and 2, reg must hold TamanhoRegistro + 2 bytes. Type 0 accepts any bytes.
    const char b551 = reg[TamanhoRegistro];
    switch (tipo) {
    case 1: return b551 == '\r' && reg[TamanhoRegistro + 1] == '\n';
    case 2: return b551 == '\n' && reg[TamanhoRegistro + 1] == '\r';
    case 3: return b551 == '\r';
    case 4: return b551 == '\n';
    }
    return true;
}

std::string seisDigitos(long long n)
{
    // Keeps the last six digits and pads them with zeros. For example, 42 becomes "000042" and
    // 1234567 becomes "234567".
    std::string s = std::to_string(n % 1000000);
    return std::string(6 - s.size(), '0') + s;
}

}  // namespace

// One run of the analysis: the state the Part keeps on the object while it reads.
class AnaliseEmCurso {
public:
    AnaliseEmCurso(TAnaliseEstrutura& dono, Store& store, const TAnaliseEstrutura::Opcoes& op,
                   Progresso& progresso, Dialogos& dialogos)
        : dono_(dono), store_(store), op_(op), progresso_(progresso), dialogos_(dialogos)
    {
    }

    enum class Fim { Correto, Falha, Parado };

    Fim executa(std::FILE* f, unsigned long long tamanho, CargaTe8& carga);

    struct LinhaFalha {
        // One row of the fault report, stored with the same column names in te8stru.
        std::string sequencia, inscricaoPrefixo, tipoCampo, posicao, conteudo;
    };
    // Set by the first fault, which also ends the run.
    std::string codigoFalha;
    std::vector<LinhaFalha> linhas;
    // Number of records of type 1 and type 2 accepted. registro9 checks them against the totals.
    long long registros1 = 0, registros2 = 0;
    bool retificacao = false;

private:
    // ---- fault report ----
    Fim falha(const char* codigo)
    {
        codigoFalha = codigo;
        return Fim::Falha;
    }
    static std::string inscricaoPrefixo(std::string_view reg)
    {
        // Positions 7-22 (inscription and prefix) are reported only when all 16 bytes are
        // printable. Otherwise the value is left empty.
        if (reg.size() < 22 || !BufferImprimivel(reg.data() + 6, 16))
            return {};
        return std::string(reg.substr(6, 16));
    }
    void linhaAtual(std::string tipo, std::string posicao, std::string conteudo)
    {
        // The current record is reported with the sequence it should have, which is the last
        // accepted sequence plus 1.
        linhas.push_back({seisDigitos(ultimaSequencia_ + 1), inscricaoPrefixo(reg_), std::move(tipo),
                          std::move(posicao), std::move(conteudo)});
    }
    void linhaAnterior(std::string tipo, std::string conteudo)
    {
        const std::string_view ant = anterior();
        // The previous record's own sequence text is used when it is numeric. Under 1902 that text
        // is the one in question, so the accepted sequence is used instead.
        std::string seq = codigoFalha != "1902" && BufferNumerico(ant.data(), 6)
                              ? std::string(ant.substr(0, 6))
                              : seisDigitos(ultimaSequencia_);
        linhas.push_back({std::move(seq), inscricaoPrefixo(ant), std::move(tipo), {}, std::move(conteudo)});
    }
    std::string tipoDe(std::string_view reg) const
    {
        // Position 23 holds the record type.
        return reg.size() > 22 ? mostraByte(reg[22]) : std::string();
    }
    // 1909, 1914 and 1915: the establishment's record 1 and the current record.
    Fim falhaSemVinculos(const char* codigo)
    {
        falha(codigo);
        linhaAnterior("1", tipoDe(anterior()));
        // Position 280 of the establishment's record 1 holds the flag that says whether it carries
        // links.
        linhaAnterior("2", mostraByte(anterior()[279]));
        linhaAtual("1", {}, tipoDe(reg_));
        return Fim::Falha;
    }
    Fim falhaTipos(const char* codigo)
    {
        falha(codigo);
        linhaAnterior("1", tipoDe(anterior()));
        linhaAtual("1", {}, tipoDe(reg_));
        return Fim::Falha;
    }
    Fim falhaTipoAtual(const char* codigo)
    {
        falha(codigo);
        linhaAtual("1", {}, tipoDe(reg_));
        return Fim::Falha;
    }
    // A character outside 32..126 in a zone of plain text (1-based positions).
    bool zonaImprimivel(int de, int ate)
    {
        const size_t n = size_t(ate - de + 1);
        // Example: for de = 271 and ate = 280, n = 10. If the first three bytes are printable, ok
        // = 3 and position 274 is reported with its byte.
        const size_t ok = TamanhoImprimivel(reg_.data() + de - 1, n);
        if (ok == n)
            return true;
        falha("1901");
        linhaAtual("5", std::to_string(de + int(ok)), mostraByte(reg_[size_t(de - 1) + ok]));
        return false;
    }

    // ---- records ----
    std::string_view anterior() const { return {anterior_.data(), TamanhoRegistro}; }
    // Positions 7-22, the inscription and prefix that tie records to their establishment.
    std::string_view inscPref(std::string_view reg) const { return reg.substr(6, 16); }
    Fim registro0(CargaTe8& carga);
    Fim registro1(CargaTe8& carga);
    Fim registro2(CargaTe8& carga);
    Fim registro9(CargaTe8& carga);

    TAnaliseEstrutura& dono_;
    Store& store_;
    const TAnaliseEstrutura::Opcoes& op_;
    Progresso& progresso_;
    Dialogos& dialogos_;

    std::string_view reg_;  // the current record in the buffer
    // A copy of the last accepted record. reg_ points into the reader's buffer, which moves on the
    // next refill.
    std::array<char, TamanhoRegistro + 28> anterior_{};
    // How many records have been entered. The sequence field of each record must equal it.
    long long ordinal_ = 0;
    long long ultimaSequencia_ = 0;
    // '4' is no record type; it marks that no record has been read yet. registro0 relies on it.
    char tipoAnterior_ = '4';
    std::string inscPrefRegistro0_;
    // True once a record 1 has been loaded. Its counts are handed to carga when the next record 1
    // or record 9 arrives.
    bool temEstabelecimento_ = false;
    EstabelecimentoLido estab_;
    long long vinculosEstab_ = 0, estrangeirosEstab_ = 0;
};

AnaliseEmCurso::Fim AnaliseEmCurso::executa(std::FILE* f, unsigned long long tamanho, CargaTe8& carga)
{
    Leitor leitor(f);
    // Fewer than three full records leaves no room for records 0, 1 and 9, so the run fails with
    // 1924 and reports the bytes that are there.
    const size_t minimo = 3 * TamanhoRegistro;
    leitor.garante(minimo);
    if (tamanho < minimo || leitor.disponiveis() < minimo) {
        reg_ = std::string_view(leitor.dados(), std::min<size_t>(leitor.disponiveis(), TamanhoRegistro));
        falha("1924");
        linhaAtual({}, {}, {});
        return Fim::Falha;
    }
    // The terminator of the first record is the terminator of every record.
    const int tipoFim = tipoTerminador(leitor.dados()[TamanhoRegistro], leitor.dados()[TamanhoRegistro + 1]);
    const int tamanhoFim = tipoFim == 1 || tipoFim == 2 ? 2 : tipoFim == 3 || tipoFim == 4 ? 1 : 0;
    const size_t passo = TamanhoRegistro + size_t(tamanhoFim);
    // An estimate of the record count, used only to pace the bar. With passoBarra at least 1, a
    // small file still divides safely. For example, 920 records give a step every 10 records.
    const long long registros = (long long)(tamanho / passo);
    const long long passoBarra = std::max<long long>(1, registros / kPassosBarra);
    int posicaoBarra = 8;

    while (leitor.garante(1) > 0) {
        ++ordinal_;
        if (tipoAnterior_ == '9') {
            // Only an end-of-file character may follow record 9.
            const size_t resto = leitor.garante(passo + 1);
            reg_ = std::string_view(leitor.dados(), std::min(resto, passo));
            if (resto <= passo && static_cast<unsigned char>(reg_[0]) == kCtrlZ)
                return Fim::Correto;
            falha("1903");
            linhaAnterior("1", tipoDe(anterior()));
            linhaAtual("5", "1", mostraByte(reg_[0]));
            return Fim::Falha;
        }
        const size_t resto = leitor.garante(passo);
        reg_ = std::string_view(leitor.dados(), std::min(resto, passo));
        // A short last record fails with 1904 and reports the expected length and the length
        // found.
        if (resto < passo) {
            falha("1904");
            linhaAtual("9", {}, std::to_string(passo));
            linhaAtual("A", {}, std::to_string(resto));
            return Fim::Falha;
        }
        for (int i = 0; i < TamanhoRegistro; ++i) {
            if (reg_[i] == '\r' || reg_[i] == '\n') {
                // Reports the first unprintable byte, which lies at or before the line break.
                const size_t ok = TamanhoImprimivel(reg_.data(), TamanhoRegistro);
                falha("1923");
                linhaAtual("5", std::to_string(ok + 1), mostraByte(reg_[ok]));
                return Fim::Falha;
            }
        }
        if (!terminaCom(reg_, tipoFim)) {
            falha("1900");
            std::string conteudo;
            const auto b1 = static_cast<unsigned char>(reg_[TamanhoRegistro]);
            if (tamanhoFim == 2) {
                const auto b2 = static_cast<unsigned char>(reg_[TamanhoRegistro + 1]);
                // When the first byte is unprintable it is shown in hex. The "(hexadecimal)" label
                // is added only when the second byte is printable, because mostraByte adds it to
                // an unprintable second byte itself.
                conteudo = ByteImprimivel(b1) ? mostraByte(b1)
                                              : ByteHex(b1) + (ByteImprimivel(b2) ? "(hexadecimal)" : "");
                conteudo += mostraByte(b2);
            } else {
                conteudo = mostraByte(b1);
            }
            linhaAtual("5", std::to_string(TamanhoRegistro + 1), conteudo);
            return Fim::Falha;
        }

        // Header fields: sequence number, inscription, record type.
        auto naoNumerico = [&](int de, int tam, const char* tipoCampo, bool inteiro) {
            // Returns true on a fault and reports the position of the first non-digit. For a
            // whole-number field the full field is shown when it is printable, otherwise only the
            // offending byte.
            const size_t ok = TamanhoNumerico(reg_.data() + de - 1, size_t(tam));
            if (ok == size_t(tam))
                return false;
            falha("1922");
            const std::string_view campo = reg_.substr(size_t(de - 1), size_t(tam));
            linhaAtual(tipoCampo, std::to_string(de + int(ok)),
                       inteiro && BufferImprimivel(campo.data(), campo.size()) ? std::string(campo)
                                                                               : mostraByte(campo[ok]));
            return true;
        };
        if (naoNumerico(1, 6, "0", true))
            return Fim::Falha;
        // The six bytes are all digits at this point, so stoll cannot throw.
        const long long sequencia = std::stoll(std::string(reg_.substr(0, 6)));
        // Sequences must run 1, 2, 3 and so on with no gap. 1902 reports the previous sequence
        // too, except on the first record.
        if (sequencia != ordinal_) {
            falha("1902");
            if (ordinal_ > 1)
                linhaAnterior("0", std::string(anterior().substr(0, 6)));
            linhaAtual("0", {}, std::string(reg_.substr(0, 6)));
            return Fim::Falha;
        }
        if (naoNumerico(7, 14, "8", true))
            return Fim::Falha;
        if (naoNumerico(23, 1, "1", false))
            return Fim::Falha;

        // The progress sink is asked once a step of the bar; our own flag on
        // every record.
        const bool passoDaBarra = ordinal_ % passoBarra == 0;
        if (passoDaBarra && posicaoBarra < 100)
            progresso_.avanca(++posicaoBarra);
        // Stopping is checked on every record, but the progress sink is passed only on bar steps.
        // When confirmado returns true the run ends as Parado and nothing is reported.
        if (dono_.parada_.confirmado(dialogos_, passoDaBarra ? &progresso_ : nullptr))
            return Fim::Parado;

        const char tipo = reg_[22];
        // The first record must be record 0, whatever its type byte holds.
        if (sequencia == 1 && tipo != '0')
            return falhaTipoAtual("1907");
        Fim r;
        switch (tipo) {
        case '0': r = registro0(carga); break;
        case '1': r = registro1(carga); break;
        case '2': r = registro2(carga); break;
        case '9': r = registro9(carga); break;
        default: return falhaTipoAtual("1921");
        }
        if (r != Fim::Correto)
            return r;

        // The record is saved, and the reader advanced, only after it has been accepted. A failed
        // record stays in reg_ for the report.
        std::memcpy(anterior_.data(), reg_.data(), TamanhoRegistro);
        ultimaSequencia_ = sequencia;
        tipoAnterior_ = tipo;
        leitor.consome(passo);
    }
    // A read error ends the loop like end of file does. It is turned into an exception, so Analisa
    // drops the tables and rethrows.
    if (leitor.erro())
        throw std::runtime_error("erro de leitura da cópia do arquivo");
    progresso_.avanca(100);
    // The file ended before any record 9, so the fault is reported against the last record read.
    if (tipoAnterior_ != '9') {
        falha("1905");
        linhaAnterior("1", tipoDe(anterior()));
        return Fim::Falha;
    }
    return Fim::Correto;
}

AnaliseEmCurso::Fim AnaliseEmCurso::registro0(CargaTe8& carga)
{
    if (!zonaImprimivel(271, 280))
        return Fim::Falha;
    // Record 0 is accepted only as the first record. Any later record 0 fails with 1906.
    if (ordinal_ != 1 || tipoAnterior_ != '4')
        return falhaTipoAtual("1906");
    const std::string crea = carga.registro0(reg_);
    dono_.crea_ = crea;
    const char r = reg_[222];
    // A '1', 'X' or 'x' at position 223 makes the run a rectification, and Analisa reports it as
    // kEstruturaRetificadora.
    retificacao = r == '1' || r == 'X' || r == 'x';
    // Saved so that the first record 1 can be checked against it.
    inscPrefRegistro0_ = std::string(inscPref(reg_));
    return Fim::Correto;
}

AnaliseEmCurso::Fim AnaliseEmCurso::registro1(CargaTe8& carga)
{
    const auto& um = dono_.layout_.tipoUm;
    const unsigned char tuka = static_cast<unsigned char>(reg_[279]);
    // Position 280 must be a digit before any other check. Only '0' and '1' are accepted later, at
    // 1912.
    if (tuka < '0' || tuka > '9') {
        falha("1922");
        linhaAtual("2", "280", mostraByte(tuka));
        return Fim::Falha;
    }
    if (!zonaImprimivel(228, 265))
        return Fim::Falha;
    // The previous establishment is closed with its counts before this record's checks, so those
    // counts cover only the records between the two record 1s.
    if (temEstabelecimento_) {
        carga.fechaEstabelecimento(estab_, vinculosEstab_, estrangeirosEstab_);
        vinculosEstab_ = estrangeirosEstab_ = 0;
    }
    // The first record 1 must be record 2 of the file and carry record 0's inscription and prefix.
    if (tipoAnterior_ == '0' && (inscPref(reg_) != inscPrefRegistro0_ || ordinal_ != 2))
        return falhaTipos("1908");
    // A record 1 may follow another record 1 only when that one carries no links, and only when it
    // names a different establishment.
    if (tipoAnterior_ == '1') {
        if (!estab_.semVinculos)
            return falhaSemVinculos("1909");
        if (inscPref(reg_) == inscPref(anterior()))
            return falhaTipos("1910");
    }

    auto campo = [&](int slot) {
        const TArquivo& d = um[slot];
        // A slot the layout leaves empty reads as an empty string.
        return d.vazio() ? std::string() : std::string(reg_.substr(size_t(d.inicio - 1), size_t(d.tamanho)));
    };
    EstabelecimentoLido e;
    const std::string anoLido = campo(22);
    std::string comparado;
    // With the previous year's layout the year must equal that layout's label. Otherwise it must
    // equal the requested base year. Only a year that is all digits is checked.
    if (dono_.anoAnterior_) {
        e.anoBase = um[22].rotulo;
        comparado = um[22].rotulo;
    } else {
        e.anoBase = campo(22);
        comparado = op_.anoBase;
    }
    if (BufferNumerico(anoLido.data(), anoLido.size()) && anoLido != comparado) {
        falha("1911");
        linhaAtual("5", "295", BufferImprimivel(anoLido.data(), anoLido.size()) ? anoLido : std::string());
        return Fim::Falha;
    }
    e.inscricao = std::string(reg_.substr(6, 14));
    e.prefixo = std::string(reg_.substr(20, 2));
    e.vinculado = "00" + campo(21);
    e.tipoInscricao = campo(19);

    // An inscription and prefix already loaded in this year fails with 1910, and the earlier row
    // is reported with its stored sequence.
    if (auto rep = carga.procuraEstabelecimento(e.anoBase, e.inscricao, e.prefixo)) {
        falha("1910");
        // The earlier row stands for the previous record.
        std::string ip = rep->inscricao;
        // Inscription and prefix are padded to 14 and 2 characters. The 16 characters are reported
        // only when printable.
        ip.resize(14, ' ');
        std::string pf = rep->prefixo;
        pf.resize(2, ' ');
        ip += pf;
        linhas.push_back({rep->sequencia,
                          BufferImprimivel(ip.data(), ip.size()) && ip.size() == 16 ? ip : std::string(),
                          "1",
                          {},
                          "1"});
        linhaAtual("1", {}, tipoDe(reg_));
        return Fim::Falha;
    }
    if (tuka != '0' && tuka != '1') {
        falha("1912");
        linhaAtual("2", {}, mostraByte(tuka));
        return Fim::Falha;
    }
    // A '1' means the establishment carries no links. registro1, registro2 and registro9 all check
    // this flag on the records that follow.
    e.semVinculos = tuka == '1';
    carga.registro1(reg_, e);
    estab_ = std::move(e);
    temEstabelecimento_ = true;
    ++registros1;
    return Fim::Correto;
}

AnaliseEmCurso::Fim AnaliseEmCurso::registro2(CargaTe8& carga)
{
    // A record 2 after a record 9 never gets here: the loop fails with 1903 first. The first
    // record cannot be a record 2 either, because of 1907.
    switch (tipoAnterior_) {
    case '0': return falhaTipoAtual("1913");
    case '1':
        // After a record 1, a record 2 for another establishment fails with 1913 or 1915,
        // depending on whether that establishment carries links. A record 2 for the same
        // establishment fails with 1914 when it declared none.
        if (inscPref(reg_) != inscPref(anterior()))
            return estab_.semVinculos ? falhaTipoAtual("1913") : falhaSemVinculos("1915");
        if (estab_.semVinculos)
            return falhaSemVinculos("1914");
        break;
    case '2':
        if (inscPref(reg_) != inscPref(anterior()))
            return falhaTipos("1916");
        break;
    }
    // A value other than "10" in slot 7 of the type 2 layout counts towards estrangeirosEstab_.
    const TArquivo& nac = dono_.layout_.tipoDois[7];
    if (reg_.substr(size_t(nac.inicio - 1), size_t(nac.tamanho)) != "10")
        ++estrangeirosEstab_;
    carga.registro2(reg_, estab_);
    ++vinculosEstab_;
    ++registros2;
    return Fim::Correto;
}

AnaliseEmCurso::Fim AnaliseEmCurso::registro9(CargaTe8& carga)
{
    if (!zonaImprimivel(36, 280))
        return Fim::Falha;
    // The last establishment is closed here, because no record 1 follows record 9.
    if (temEstabelecimento_) {
        carga.fechaEstabelecimento(estab_, vinculosEstab_, estrangeirosEstab_);
        vinculosEstab_ = estrangeirosEstab_ = 0;
    }
    if (tipoAnterior_ == '0')
        return falhaTipos("1917");
    if (tipoAnterior_ == '1' && !estab_.semVinculos)
        return falhaSemVinculos("1915");
    // Record 9 must carry the inscription and prefix of the record just before it.
    if (inscPref(reg_) != inscPref(anterior()))
        return falhaTipos("1918");

    const auto& nove = dono_.layout_.tipoNove;
    auto total = [&](int slot, std::string& lido) {
        const TArquivo& d = nove[slot];
        lido = std::string(reg_.substr(size_t(d.inicio - 1), size_t(d.tamanho)));
        // A total that is not all digits reads as 0, so it fails unless the count is also 0.
        return BufferNumerico(lido.data(), lido.size()) ? std::stoll(lido) : 0LL;
    };
    // The total as read; one with unprintable bytes shows the value compared.
    auto mostraTotal = [](const std::string& lido, long long valor) {
        return BufferImprimivel(lido.data(), lido.size()) ? lido : seisDigitos(valor);
    };
    std::string lido1, lido2;
    const long long total1 = total(4, lido1);
    const long long total2 = total(5, lido2);
    if (total1 != registros1) {
        falha("1919");
        linhaAtual("1", {}, tipoDe(reg_));
        linhaAtual("3", {}, mostraTotal(lido1, total1));
        linhaAtual("6", {}, seisDigitos(registros1));
        return Fim::Falha;
    }
    if (total2 != registros2) {
        falha("1920");
        linhaAtual("1", {}, tipoDe(reg_));
        linhaAtual("3", {}, mostraTotal(lido2, total2));
        linhaAtual("7", {}, seisDigitos(registros2));
        return Fim::Falha;
    }
    carga.registro9(reg_);
    return Fim::Correto;
}

TAnaliseEstrutura::TAnaliseEstrutura() : layout_(AnoLayout::Atual) {}

namespace {

void removeTe8Estrutura(Store& store)
{
    store.removeTabela(Esquema::instancia().tabela("te8stru"));
}

// A setting of the scratch file, as text.
std::string pragmaTe(Store& store, const char* nome)
{
    SQLite::Statement st(store.db(), std::string("PRAGMA te.") + nome);
    return st.executeStep() ? st.getColumn(0).getString() : std::string();
}

// A setting of the scratch file changed from `de` to `para` for the length of
// a scope, and put back afterwards. When it does not hold `de`, or the change
// is refused (another connection reads the file), nothing is changed.
class PragmaTemporario {
public:
    PragmaTemporario(Store& store, const char* nome, const char* de, const char* para)
        : store_(store), nome_(nome), de_(de)
    {
        try {
            // The setting is changed only when it holds exactly de, and trocou_ is set only when
            // reading it back shows the change. Any exception leaves the setting as it is.
            if (pragmaTe(store_, nome) == de) {
                store_.db().exec(std::string("PRAGMA te.") + nome + "=" + para);
                trocou_ = pragmaTe(store_, nome) != de;
            }
        } catch (const std::exception&) {
        }
    }
    ~PragmaTemporario()
    {
        if (!trocou_)
            return;
        try {
            // nome_ and de_ are kept as pointers, so they must outlive the object. Every caller
            // here passes string literals.
            store_.db().exec(std::string("PRAGMA te.") + nome_ + "=" + de_);
        } catch (const std::exception&) {
        }
    }
    PragmaTemporario(const PragmaTemporario&) = delete;
    PragmaTemporario& operator=(const PragmaTemporario&) = delete;

private:
    Store& store_;
    const char* nome_;
    const char* de_;
    bool trocou_ = false;
};

// The tables of an earlier file go before the load, in a transaction of their
// own: pages freed and filled again within one transaction must first be
// copied to the rollback journal, which would write the whole load twice. A
// build of SQLite that zeroes freed pages would also journal and rewrite every
// page of the old tables; instead the scratch file is compacted afterwards,
// which leaves nothing of them in it either and lets the load append.
void removeCargaAnterior(Store& store)
{
    // Restored by the destructor when the function returns, after the VACUUM.
    PragmaTemporario semZerar(store, "secure_delete", "1", "FAST");
    {
        SQLite::Transaction tr(store.db());
        removeTe8Estrutura(store);
        CargaTe8::removeTabelas(store);
        tr.commit();
    }
    // Free pages left by the dropped tables are removed by compacting the file. When that fails,
    // the load reuses them.
    if (pragmaTe(store, "freelist_count") != "0") {
        try {
            store.db().exec("VACUUM te");
        } catch (const std::exception&) {
            // Another reader or an open statement: the free pages are simply reused.
        }
    }
}

}  // namespace

ResultadoAnalise TAnaliseEstrutura::Analisa(Store& store, const fs::path& arquivo, const Opcoes& op,
                                            Progresso& progresso, Dialogos& dialogos)
{
    // Clears the stop request and the receipt code left by an earlier run.
    parada_.limpa();
    crea_.reset();
    // Chooses the previous year's layout or the current one before carga and the record checks
    // read it.
    layout_.carrega(anoAnterior_ ? AnoLayout::Anterior : AnoLayout::Atual);
    progresso.inicia(100, {});
    progresso.avanca(0);

    removeCopiasAntigas(store.pasta().dados());
    // The path is also kept on the object in copia_.
    const fs::path copia = copia_ = nomeCopia(store.pasta().dados());
    std::error_code ec;
    // When the copy fails, the partial copy and every te8 and te8stru table are removed. The run
    // reports kEstruturaIlegivel with zero counts.
    if (const std::string motivo = copiaArquivo(arquivo, copia, progresso); !motivo.empty()) {
        fs::remove(copia, ec);
        // Nothing of an earlier file may pass for this one.
        SQLite::Transaction tr(store.db());
        removeTe8Estrutura(store);
        CargaTe8::removeTabelas(store);
        tr.commit();
        dialogos.avisa(motivo);
        return {kEstruturaIlegivel, 0, 0};
    }

    // The copy goes on every way out (an error, a stop) unless it is asked for.
    struct RemoveCopia {
        fs::path caminho;
        bool manter = false;
        ~RemoveCopia()
        {
            std::error_code e;
            if (!manter)
                fs::remove(caminho, e);
        }
    } removeCopia{copia};
    AnaliseEmCurso a(*this, store, op, progresso, dialogos);
    AnaliseEmCurso::Fim fim;
    // While the te8 tables are loaded the scratch file uses a rollback
    // journal: with WAL every page of a large load would be written twice
    // (log, then checkpoint).
    PragmaTemporario diario(store, "journal_mode", "wal", "DELETE");
    try {
        // Runs before tr because it commits its own transaction.
        removeCargaAnterior(store);
        // One transaction covers table creation, the whole load and the fault report. A throw
        // rolls all of it back.
        SQLite::Transaction tr(store.db());
        CargaTe8::criaTabelas(store);
        {
            // Scoped so that carga is destroyed before the index is built or the tables are
            // dropped.
            CargaTe8 carga(store, layout_, {anoAnterior_, op.importacao, op.anoBase});
            Arquivo f(std::fopen(copia.c_str(), "rb"));
            if (!f)
                throw std::runtime_error("não foi possível abrir " + copia.string());
            fim = a.executa(f.get(), fs::file_size(copia), carga);
        }
        if (fim == AnaliseEmCurso::Fim::Correto) {
            CargaTe8::criaIndiceVinculos(store);
        } else {
            // A fault or a stop leaves no te8 tables behind.
            CargaTe8::removeTabelas(store);
        }
        // te8stru exists only after a fault, because removeCargaAnterior dropped it. It holds one
        // row for each report line, each with the same base year and code.
        if (fim == AnaliseEmCurso::Fim::Falha) {
            const Tabela& t = Esquema::instancia().tabela("te8stru");
            store.criaTabela(t);
            Insercao ins(store, t);
            for (const auto& l : a.linhas) {
                Registro r(t);
                r["AnBase"] = op.anoBase;
                r["CoMsg"] = a.codigoFalha;
                r["Sequencia"] = l.sequencia;
                r["InscricaoPrefixo"] = l.inscricaoPrefixo;
                r["TipoCampo"] = l.tipoCampo;
                r["PosicaoInicial"] = l.posicao;
                r["Conteudo"] = l.conteudo;
                ins.insere(r);
            }
        }
        tr.commit();
    } catch (...) {
        // The failed transaction has already rolled back. The tables are dropped again in a new
        // one before the error is passed on.
        try {
            SQLite::Transaction tr(store.db());
            CargaTe8::removeTabelas(store);
            tr.commit();
        } catch (...) {
        }
        throw;
    }
    // The copy is kept only when the structure is correct and mantemCopia asks for it. Otherwise
    // RemoveCopia deletes it on return.
    removeCopia.manter = fim == AnaliseEmCurso::Fim::Correto && op.mantemCopia;

    // The counts are returned whatever the outcome. Correto gives kEstruturaRetificadora when
    // record 0 marked a rectification, and kEstruturaCorreta otherwise.
    ResultadoAnalise r{kEstruturaCorreta, a.registros1, a.registros2};
    if (fim == AnaliseEmCurso::Fim::Falha)
        r.resultado = kEstruturaComFalha;
    else if (fim == AnaliseEmCurso::Fim::Parado)
        r.resultado = kEstruturaInterrompida;
    else if (a.retificacao)
        r.resultado = kEstruturaRetificadora;
    return r;
}

}  // namespace orvela
