/*
 * Takes one delivered file through structure analysis, the consistency check and the rewrite, and
 * keeps the state each step leaves for the wizard and for the next call. analisa resets that
 * state, refuses missing, unreadable or wrongly sized files, and runs TAnaliseEstrutura and then
 * ConsistenciaDeclaracao. grava runs GeracaoDeclaracao, and only when podeGravar allows it. etapa_
 * and the atomic pointers tell solicitaParada, which may run on another thread, which run to stop;
 * parada_ carries a request made between runs into the next run.
 */
#include "core/engine/AnalisadorArquivo.h"
#include "core/common/ArquivoComum.h"

#include <SQLiteCpp/Transaction.h>

#include "core/common/Clock.h"
#include "core/common/Codigos.h"
#include "core/common/Programa.h"
#include "core/engine/ConsistenciaDeclaracao.h"
#include "core/engine/ImportacaoDeclaracao.h"
#include "core/rules/RegrasDeclaracao.h"

namespace fs = std::filesystem;

namespace orvela {

AnalisadorArquivo::AnalisadorArquivo(Store& store, Dialogos& dialogos, Progresso& progresso)
    : store_(store), dialogos_(dialogos), progresso_(progresso)
{
}

void AnalisadorArquivo::solicitaParada()
{
    // The flag is set before the stage is read. A stop that arrives before a run has started is
    // therefore still picked up by the exchange at the start of that run.
    parada_ = true;
    switch (etapa_.load()) {
    case 1: analise_.SolicitaParada(); break;
    case 2:
        if (auto* c = consistenciaAtual_.load())
            c->solicitaParada();
        break;
    case 3:
        if (auto* g = geracao_.load())
            g->solicitaParada();
        break;
    }
}

FimAnalisador AnalisadorArquivo::analisa(const fs::path& arquivo)
{
    // Clearing analisado_ first keeps podeGravar false after any early return, whatever desfecho_
    // still holds from an earlier file.
    analisado_ = false;
    arquivo_ = arquivo;
    retificadora_ = false;
    estrutura_ = 0;
    consistencia_ = ResultadoVerificacao::SemOcorrencias;
    analiseEstrutura_ = ResultadoAnalise{};
    if (!arquivoComumOuAvisa(arquivo, dialogos_))
        return FimAnalisador::ArquivoInexistente;
    const TotalDeclarado total = totalDeclarado(arquivo);
    if (!total.legivel) {
        dialogos_.erro(kArquivoIlegivel);
        return FimAnalisador::Ilegivel;
    }
    // With no count of records 2 the size rules are skipped. A count equal to
    // kMaximoVinculosArquivo passes in both modes.
    if (total.registros2) {
        if (particao_ && *total.registros2 < kMaximoVinculosArquivo) {
            dialogos_.informa(
                "Esta declaração não necessita ser particionada. Utilize a função Analisador para "
                "validar e transmitir a declaração.");
            return FimAnalisador::TamanhoRecusado;
        }
        if (!particao_ && *total.registros2 > kMaximoVinculosArquivo) {
            dialogos_.informa(
                "Esta declaração possui mais de 50.000 registros. Utilize a função \"Particionar "
                "Arquivo\" do menu Utilitários.");
            return FimAnalisador::TamanhoRecusado;
        }
    }

    TAnaliseEstrutura::Opcoes op;
    op.anoBase = std::to_string(AnoBase);
    op.analisador = true;
    etapa_ = 1;
    // The exchange consumes a pending request and forwards it, so the run stops at its first check
    // instead of the request being lost.
    if (parada_.exchange(false))
        analise_.SolicitaParada();
    const auto r = analise_.Analisa(store_, arquivo, op, progresso_, dialogos_);
    etapa_ = 0;
    estrutura_ = r.resultado;
    analiseEstrutura_ = r;
    switch (r.resultado) {
    case kEstruturaCorreta: break;
    case kEstruturaRetificadora: retificadora_ = true; break;
    case kEstruturaComFalha: return FimAnalisador::FalhaEstrutura;
    case kEstruturaInterrompida: return FimAnalisador::EstruturaInterrompida;
    // Any other result code is treated as an unreadable file.
    default: return FimAnalisador::Ilegivel;
    }

    if (particao_) {
        // Partition mode skips the check, so the outcome is set to no findings, which podeGravar
        // accepts.
        desfecho_ = Desfecho::SemOcorrencias;
        analisado_ = true;
        return FimAnalisador::Analisado;
    }

    ConsistenciaDeclaracao c(store_, dialogos_, progresso_);
    ParametrosConsistencia p;
    p.tabelasTemporarias = true;
    p.flagArquivo = true;
    p.verificaResponsavel = true;
    // The pointer is published before etapa_ becomes 2 and cleared after it returns to 0. A stop
    // that reads stage 2 therefore finds the local run still alive.
    consistenciaAtual_ = &c;
    etapa_ = 2;
    if (parada_.exchange(false))
        c.solicitaParada();
    consistencia_ = c.executa(p);
    etapa_ = 0;
    consistenciaAtual_ = nullptr;
    // A stopped check returns without setting analisado_, so desfecho_ never takes Interrompida
    // and nothing can be written.
    if (consistencia_ == ResultadoVerificacao::Interrompida)
        return FimAnalisador::ConsistenciaInterrompida;
    desfecho_ = consistencia_;
    analisado_ = true;
    return FimAnalisador::Analisado;
}

std::string AnalisadorArquivo::grava(const DestinoVolumes& destino, const std::string& crea,
                                     ResultadoGeracaoDeclaracao& resultado)
{
    // Callers are expected to consult podeGravar first, so reaching this point without it is a
    // program error.
    if (!podeGravar())
        throw std::logic_error("arquivo não analisado ou com erros");
    ParametrosGeracao p;
    p.opcoes.anoBase = std::to_string(AnoBase);
    p.opcoes.deCopias = true;
    p.opcoes.retificacao = retificadora_;
    p.opcoes.particao = particao_;
    p.horaGeracao = relogio::agora().hhmmss();  // the time of this writing, for its summary
    p.destino = destino;
    if (particao_) {
        // Partition mode writes to the transmission folder and keeps the file's CREA code.
        if (p.destino.pasta.empty())
            p.destino = DestinoVolumes{store_.pasta().transmite(), 'C', false, 0};
        // The file's record-0 code is kept, or an empty one when the file has none.
        p.opcoes.crea = analise_.crea().value_or(std::string());
    } else {
        if (retificadora_) {
            // A rectifying file's code must pass both rule sets in turn. The first refusal's
            // message code is returned before anything is written.
            std::string c = CriticaCrc(crea);
            if (c == kSemOcorrencia)
                c = CriticaCrcRetificacao(crea, "1");
            if (c != kSemOcorrencia)
                return c;
        }
        p.opcoes.crea = crea;
        // A volume of a set ("...02G.dec", say) is rewritten under its own name
        // and number, never over volume 01.
        p.opcoes.volumeDoConjunto =
            volumeDoNome(arquivo_.filename().string(), p.opcoes.anoBase, retificadora_);
    }
    GeracaoDeclaracao g(store_, dialogos_, progresso_);
    geracao_ = &g;
    etapa_ = 3;
    if (parada_.exchange(false))
        g.solicitaParada();
    // On an exception the stage and pointer are cleared before rethrowing, because g is destroyed
    // during unwinding and solicitaParada must not reach it.
    try {
        resultado = g.executa(p);
    } catch (...) {
        etapa_ = 0;
        geracao_ = nullptr;
        throw;
    }
    etapa_ = 0;
    geracao_ = nullptr;
    return kSemOcorrencia;
}

void AnalisadorArquivo::limpa()
{
    // All five tables are removed in one transaction. An exception before commit lets the
    // transaction roll back, so either all five go or none does.
    SQLite::Transaction tr(store_.db());
    for (const char* n : {"te8Emp", "te8Vinc", "te8Resp", "te8errwa", "te8stru"})
        store_.removeTabela(Esquema::instancia().tabela(n));
    tr.commit();
}

}  // namespace orvela
