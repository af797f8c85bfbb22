/*
 * Builds the sentence that names a bond in a question. A blank name becomes "sem nome", and a
 * blank or all-zero PIS becomes "sem PIS/PASEP". The admission date is added only when it has
 * eight characters.
 */
#include "forms/IdentificaVinculo.h"

#include "core/rules/Formatos.h"
#include "core/rules/Primitivas.h"

namespace orvela {

std::string identificaVinculo(const std::string& nome, const std::string& pis, const std::string& admissao)
{
    const std::string n(Apara(nome));
    std::string r = "Empregado/servidor " + (n.empty() ? std::string("sem nome") : n);
    const std::string p(Apara(pis));
    r += p.empty() || SoZeros(p) ? ", sem PIS/PASEP" : ", PIS/PASEP " + FormataPis(p);
    const std::string a(Apara(admissao));
    if (a.size() == 8)
        r += ", admitido em " + FormataData(a);
    return r + ".";
}

}  // namespace orvela
