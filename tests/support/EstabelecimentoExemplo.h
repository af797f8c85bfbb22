#pragma once
// A complete, valid establishment with employees, as the establishment form
// accepts it: the sample the window tests start from.
#include "core/store/OperacoesEstabelecimento.h"
#include "core/store/Registro.h"

namespace orvela::teste {

inline Registro estabelecimentoCompleto(const ChaveEstabelecimento& chave, const char* razao)
{
    Registro r = registroEstabelecimento(chave);
    r["InInscrEstabelecimento"] = "1";
    r["InTukaNegEstabelecimento"] = "0";
    r["NoRazaoEstabelecimento"] = razao;
    aplicaPadroesNovoEstabelecimento(r);
    r["EdEstabelecimento"] = "RUA DAS FLORES";
    r["NuEnderecoEstabelecimento"] = "000100";
    r["NoBairroEstabelecimento"] = "CENTRO";
    r["CoCepEstabelecimento"] = "01001000";
    r["CoMunicipio"] = "3550308";
    r["NuDDD"] = "11";
    r["NuTelefone"] = "32223333";
    r["CoCnae2"] = "4711302";
    r["CoNaturezaJuridica"] = "2062";
    r["NuProprietEstabelecimento"] = "02";
    r["MeDataBase"] = "05";
    r["InPorte"] = "2";
    r["InOptanteSimples"] = "1";
    r["InParticipaPAT"] = "2";
    r["InCentralizada"] = "2";
    r["InSindicalizada"] = "2";
    r["InAtividadeAnoBase"] = "1";
    r["InOpcaoAberta"] = "";
    return r;
}

}  // namespace orvela::teste
