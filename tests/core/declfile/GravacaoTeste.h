/*
 * Builds store rows for the writer, volume and hash tests and reads or writes whole files in
 * binary mode. responsavel, estabelecimento and vinculo each fill one row of the BD8Resp, BD8Emp
 * or BD8Vinc table from the shared schema. registros splits written output into 550-character
 * records and em slices a record by 1-based position, so a test can compare written fields with
 * the values put into the rows.
 */
#pragma once
// Store rows and file helpers shared by the writer, volume and hash tests.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/common/Registro.h"
#include "core/common/Schema.h"

namespace orvela::teste {

inline Registro responsavel()
{
    Registro r(Esquema::instancia().tabela("BD8Resp"));
    r["CoCgcCeiResponsavel"] = "11222333000181";
    r["InInscrResponsavel"] = "1";
    r["NoResponsavelArquivo"] = "Escritório Contábil Ltda";
    r["EdLogradouroRespArquivo"] = "rua das flores";
    r["NuLogradouroRespArquivo"] = "000120";
    r["TxComplementoRespArquivo"] = "sala 3";
    r["NoBairroRespArquivo"] = "centro";
    r["CoCepRespArquivo"] = "01001000";
    r["CoMunicipioRespArquivo"] = "3550308";
    r["NoMunicipioRespArquivo"] = "São Paulo";
    r["SgUfRespArquivo"] = "SP";
    r["NuFoneDDD"] = "11";
    r["NuFoneAssinante"] = "32345678";
    r["TxEMailRespArquivo"] = "contato@exemplo.com.br";
    r["NoResponsavelDeclaracao"] = "Maria da Silva";
    r["CoCpfResponsavel"] = "12345678909";
    r["DaNascimentoRespArquivo"] = "15031970";
    r["NuRespostaPesquisa"] = "1234512345123451234512";
    return r;
}

// comVinculos true gives InTukaNegEstabelecimento "0", false gives "1".
inline Registro estabelecimento(const std::string& insc, const std::string& prefixo, bool comVinculos = true)
{
    Registro r(Esquema::instancia().tabela("BD8Emp"));
    r["AnBase"] = "2009";
    r["CoCgcCeiEstabelecimento"] = insc;
    r["NuPrefixoEstabelecimento"] = prefixo;
    r["NoRazaoEstabelecimento"] = "padaria pão quente";
    r["EdEstabelecimento"] = "av paulista";
    r["NuEnderecoEstabelecimento"] = "001000";
    r["CoCepEstabelecimento"] = "01310100";
    r["CoMunicipio"] = "3550308";
    r["NoMunicEstabelecimento"] = "SAO PAULO";
    r["SgUf"] = "SP";
    r["CoCnae2"] = "1091101";
    r["CoNaturezaJuridica"] = "2062";
    r["NuProprietEstabelecimento"] = "02";
    r["MeDataBase"] = "05";
    r["InInscrEstabelecimento"] = "1";
    r["InTukaNegEstabelecimento"] = comVinculos ? "0" : "1";
    r["InPorte"] = "1";
    r["InOptanteSimples"] = "2";
    r["InParticipaPAT"] = "2";
    r["InAtividadeAnoBase"] = "1";
    return r;
}

inline Registro vinculo(const std::string& pis, const std::string& nome = "joão da silva")
{
    Registro r(Esquema::instancia().tabela("BD8Vinc"));
    r["AnBase"] = "2009";
    r["CoPisPasepEmpregado"] = pis;
    r["NoEmpregado"] = nome;
    r["DaNascimentoEmpregado"] = "01011980";
    r["CoNacionalidade"] = "10";
    r["CoInstrucao"] = "07";
    r["DaAdmissaoEmpregado"] = "01022005";
    r["CoTipoAdmissao"] = "2";
    r["VaSalContratualEmpregado"] = "000150000";
    r["CoTipoSalarioContratual"] = "1";
    r["HoSemanaisEmpregado"] = "44";
    r["CoCbo"] = "411005";
    r["CoVinculo"] = "10";
    r["VaJaneiroEmpregado"] = "000150000";
    r["InSexo"] = "1";
    r["InDeficienteFisico"] = "2";
    r["InAlvaraEmpregado"] = "2";
    r["InSindicalizadoVinculo"] = "2";
    return r;
}

inline std::string leArquivo(const std::filesystem::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    // Copying rdbuf reads the whole file with no line-ending conversion; a file that cannot be
    // opened yields an empty string.
    s << in.rdbuf();
    return s.str();
}

inline void gravaArquivo(const std::filesystem::path& p, const std::string& bytes)
{
    // trunc drops earlier contents, and binary keeps CR LF terminators byte for byte.
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The records of a file written with CR LF, without their terminators.
inline std::vector<std::string> registros(const std::string& bytes)
{
    std::vector<std::string> r;
    // Steps 552 bytes, 550 of record plus CR LF, and drops a trailing piece shorter than 552: 1104
    // bytes give two records, 1103 give one.
    for (std::size_t i = 0; i + 552 <= bytes.size(); i += 552)
        r.push_back(bytes.substr(i, 550));
    return r;
}

// Characters at 1-based positions [inicio, inicio + n).
inline std::string em(const std::string& registro, int inicio, int n)
{
    // Position 1 is index 0: em(r, 7, 14) returns indices 6 to 19, the inscription.
    return registro.substr(std::size_t(inicio - 1), std::size_t(n));
}

}  // namespace orvela::teste
