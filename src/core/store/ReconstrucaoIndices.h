#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/store/Store.h"

// Rebuilds every index of the store, one table after another, after an
// unexpected interruption may have damaged them.

namespace orvela {

struct PassoIndice {
    const char* arquivo;  // index file, as the store names the index
    int posicaoBarra;     // the bar's position after the step; 0: it stays full
};

// The 24 steps in the order they run (the bar goes from 0 to 17).
const std::vector<PassoIndice>& passosReconstrucaoIndices();
inline constexpr int kPosicoesReconstrucao = 17;

struct ResultadoReconstrucao {
    bool ok = true;
    int passosFeitos = 0;      // indexes rebuilt
    std::string arquivoFalho;  // the index of the first failure
    std::string erro;          // the engine's text of that failure
    bool ocupado = false;      // another process holds the table
};

// Each index is dropped and made again in a transaction of its own, so a
// failing step keeps that table's old index; the first failure ends the run.
// `aposPasso` gets the bar position after each successful step.
ResultadoReconstrucao reconstroiIndices(Store& store, const std::function<void(int posicao)>& aposPasso = {});

}  // namespace orvela
