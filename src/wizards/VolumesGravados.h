#pragma once
#include <QString>

#include <vector>

#include "core/declfile/ugDriveDisquete.h"

class QLabel;

namespace orvela {

// Where a run put its volumes: "Arquivo gravado na pasta P:" (or "Arquivos
// gravados ...") and one file name a line; empty when nothing was written.
QString textoVolumesGravados(const std::vector<VolumeGravado>& volumes);

// The last pages' label for that text, named "lbPastaVolumes"; its text can
// be selected and copied.
QLabel* rotuloVolumesGravados();

}  // namespace orvela
