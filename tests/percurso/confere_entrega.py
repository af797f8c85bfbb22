#!/usr/bin/env python3
"""Reads a delivered declaration volume and its receipt without the program.

    confere_entrega.py VOLUME RECIBO [T[n]:POS:LEN=VALOR ...]

Checks the file's shape (records of 550 characters ended by CR LF, sequence
numbers 1, 2, 3 ..., one record 0 first and one record 9 last, records 1 and
2 between them, the totals of record 9), the hash at positions 519-550 of the
last record (MD5 of the file with those 32 bytes read as blanks), and the
receipt (CRC-32 of its first 90 characters, the file's CRC-32, totals and
hash).  Each further argument is a field to compare: record type T, its n-th
record of that type (1 when left out), 1-based position and length, as in
the file layout.  Prints every difference and exits 1 when there is one.
"""
import hashlib
import sys
import zlib

falhas = []


def falha(texto):
    falhas.append(texto)


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    volume = open(argv[1], "rb").read()
    recibo = open(argv[2], "rb").read()

    # Shape of the file.
    if len(volume) == 0 or len(volume) % 552:
        falha(f"tamanho {len(volume)} não é múltiplo de 552")
    registros = [volume[i:i + 552] for i in range(0, len(volume), 552)]
    for n, r in enumerate(registros, 1):
        if r[550:] != b"\r\n":
            falha(f"registro {n}: não termina em CR LF")
        if r[:6] != b"%06d" % n:
            falha(f"registro {n}: sequencial {r[:6]!r}")
    tipos = bytes(r[22] for r in registros)
    if tipos[:1] != b"0" or tipos[-1:] != b"9" or tipos.count(b"0") != 1 or tipos.count(b"9") != 1:
        falha(f"tipos de registro fora de ordem: {tipos!r}")
    if not tipos[1:-1] or tipos[1:2] != b"1" or set(tipos[1:-1]) - set(b"12"):
        falha(f"entre os registros 0 e 9 só cabem registros 1 e 2: {tipos!r}")
    ultimo = registros[-1]
    if ultimo[23:29] != b"%06d" % tipos.count(b"1"):
        falha(f"registro 9: total de registros 1 {ultimo[23:29]!r}")
    if ultimo[29:35] != b"%06d" % tipos.count(b"2"):
        falha(f"registro 9: total de registros 2 {ultimo[29:35]!r}")

    # Hash of the volume, over the file with its own hash area blank.
    em_branco = volume[:-34] + b" " * 32 + volume[-2:]
    md5 = hashlib.md5(em_branco).hexdigest().upper().encode()
    if volume[-34:-2] != md5:
        falha(f"hash gravado {volume[-34:-2]!r}, MD5 recalculado {md5!r}")

    # Receipt: its own CRC, then what it says of the volume.
    linha = recibo.split(b"\r\n")[0].split(b"\n")[0]
    if len(linha) < 100:
        falha(f"recibo com {len(linha)} caracteres na primeira linha")
    else:
        crc = b"%010d" % (zlib.crc32(linha[:90]) & 0xFFFFFFFF)
        if linha[90:100] != crc:
            falha(f"CRC do recibo {linha[90:100]!r}, recalculado {crc!r}")
        if linha[:1] not in (b"5", b"3", b"9"):
            falha(f"número do recibo {linha[:9]!r}")
        if len(registros) > 1 and linha[9:23] != registros[1][6:20]:
            falha(f"recibo: inscrição {linha[9:23]!r}, arquivo {registros[1][6:20]!r}")
        crc_arquivo = b"%010d" % (zlib.crc32(volume) & 0xFFFFFFFF)
        if linha[23:33] != crc_arquivo:
            falha(f"recibo: CRC do arquivo {linha[23:33]!r}, recalculado {crc_arquivo!r}")
        if linha[33:38] != b"%05d" % tipos.count(b"1"):
            falha(f"recibo: estabelecimentos {linha[33:38]!r}")
        if linha[38:44] != b"%06d" % tipos.count(b"2"):
            falha(f"recibo: vínculos {linha[38:44]!r}")
        if linha[58:90] != volume[-34:-2]:
            falha(f"recibo: hash {linha[58:90]!r}, arquivo {volume[-34:-2]!r}")

    # Fields asked for, read as Windows-1252 as the file is written.
    for pedido in argv[3:]:
        chave, _, esperado = pedido.partition("=")
        qual, pos, tam = chave.split(":")
        tipo, ordem = (qual.split("#") + ["1"])[:2] if "#" in qual else (qual, "1")
        dos_tipo = [r for r in registros if r[22:23] == tipo.encode()]
        if int(ordem) > len(dos_tipo):
            falha(f"{chave}: não há {ordem}º registro {tipo}")
            continue
        inicio = int(pos) - 1
        lido = dos_tipo[int(ordem) - 1][inicio:inicio + int(tam)].decode("cp1252")
        if lido != esperado:
            falha(f"{chave}: lido {lido!r}, esperado {esperado!r}")

    for f in falhas:
        print("FALHA:", f)
    if not falhas:
        print(f"Volume conferido: {len(registros)} registros, hash e recibo corretos.")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
