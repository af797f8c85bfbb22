// Data that no package carries, written by hand from public classifications.
// Each list says where it comes from; gera.mjs merges it with the packages.

// Divisions of the CNAE 2.x (the 2-character group rows of the activity tree).
// Names as published in the classification's structure (divisions did not
// change between 2.0 and 2.3).
export const divisoesCnae = {
  '01': 'AGRICULTURA, PECUÁRIA E SERVIÇOS RELACIONADOS',
  '02': 'PRODUÇÃO FLORESTAL',
  '03': 'PESCA E AQÜICULTURA',
  '05': 'EXTRAÇÃO DE CARVÃO MINERAL',
  '06': 'EXTRAÇÃO DE PETRÓLEO E GÁS NATURAL',
  '07': 'EXTRAÇÃO DE MINERAIS METÁLICOS',
  '08': 'EXTRAÇÃO DE MINERAIS NÃO-METÁLICOS',
  '09': 'ATIVIDADES DE APOIO À EXTRAÇÃO DE MINERAIS',
  '10': 'FABRICAÇÃO DE PRODUTOS ALIMENTÍCIOS',
  '11': 'FABRICAÇÃO DE BEBIDAS',
  '12': 'FABRICAÇÃO DE PRODUTOS DO FUMO',
  '13': 'FABRICAÇÃO DE PRODUTOS TÊXTEIS',
  '14': 'CONFECÇÃO DE ARTIGOS DO VESTUÁRIO E ACESSÓRIOS',
  '15': 'PREPARAÇÃO DE COUROS E FABRICAÇÃO DE ARTEFATOS DE COURO, ARTIGOS PARA VIAGEM E CALÇADOS',
  '16': 'FABRICAÇÃO DE PRODUTOS DE MADEIRA',
  '17': 'FABRICAÇÃO DE CELULOSE, PAPEL E PRODUTOS DE PAPEL',
  '18': 'IMPRESSÃO E REPRODUÇÃO DE GRAVAÇÕES',
  '19': 'FABRICAÇÃO DE COQUE, DE PRODUTOS DERIVADOS DO PETRÓLEO E DE BIOCOMBUSTÍVEIS',
  '20': 'FABRICAÇÃO DE PRODUTOS QUÍMICOS',
  '21': 'FABRICAÇÃO DE PRODUTOS FARMOQUÍMICOS E FARMACÊUTICOS',
  '22': 'FABRICAÇÃO DE PRODUTOS DE BORRACHA E DE MATERIAL PLÁSTICO',
  '23': 'FABRICAÇÃO DE PRODUTOS DE MINERAIS NÃO-METÁLICOS',
  '24': 'METALURGIA',
  '25': 'FABRICAÇÃO DE PRODUTOS DE METAL, EXCETO MÁQUINAS E EQUIPAMENTOS',
  '26': 'FABRICAÇÃO DE EQUIPAMENTOS DE INFORMÁTICA, PRODUTOS ELETRÔNICOS E ÓPTICOS',
  '27': 'FABRICAÇÃO DE MÁQUINAS, APARELHOS E MATERIAIS ELÉTRICOS',
  '28': 'FABRICAÇÃO DE MÁQUINAS E EQUIPAMENTOS',
  '29': 'FABRICAÇÃO DE VEÍCULOS AUTOMOTORES, REBOQUES E CARROCERIAS',
  '30': 'FABRICAÇÃO DE OUTROS EQUIPAMENTOS DE TRANSPORTE, EXCETO VEÍCULOS AUTOMOTORES',
  '31': 'FABRICAÇÃO DE MÓVEIS',
  '32': 'FABRICAÇÃO DE PRODUTOS DIVERSOS',
  '33': 'MANUTENÇÃO, REPARAÇÃO E INSTALAÇÃO DE MÁQUINAS E EQUIPAMENTOS',
  '35': 'ELETRICIDADE, GÁS E OUTRAS UTILIDADES',
  '36': 'CAPTAÇÃO, TRATAMENTO E DISTRIBUIÇÃO DE ÁGUA',
  '37': 'ESGOTO E ATIVIDADES RELACIONADAS',
  '38': 'COLETA, TRATAMENTO E DISPOSIÇÃO DE RESÍDUOS; RECUPERAÇÃO DE MATERIAIS',
  '39': 'DESCONTAMINAÇÃO E OUTROS SERVIÇOS DE GESTÃO DE RESÍDUOS',
  '41': 'CONSTRUÇÃO DE EDIFÍCIOS',
  '42': 'OBRAS DE INFRA-ESTRUTURA',
  '43': 'SERVIÇOS ESPECIALIZADOS PARA CONSTRUÇÃO',
  '45': 'COMÉRCIO E REPARAÇÃO DE VEÍCULOS AUTOMOTORES E MOTOCICLETAS',
  '46': 'COMÉRCIO POR ATACADO, EXCETO VEÍCULOS AUTOMOTORES E MOTOCICLETAS',
  '47': 'COMÉRCIO VAREJISTA',
  '49': 'TRANSPORTE TERRESTRE',
  '50': 'TRANSPORTE AQUAVIÁRIO',
  '51': 'TRANSPORTE AÉREO',
  '52': 'ARMAZENAMENTO E ATIVIDADES AUXILIARES DOS TRANSPORTES',
  '53': 'CORREIO E OUTRAS ATIVIDADES DE ENTREGA',
  '55': 'ALOJAMENTO',
  '56': 'ALIMENTAÇÃO',
  '58': 'EDIÇÃO E EDIÇÃO INTEGRADA À IMPRESSÃO',
  '59': 'ATIVIDADES CINEMATOGRÁFICAS, PRODUÇÃO DE VÍDEOS E DE PROGRAMAS DE TELEVISÃO; GRAVAÇÃO DE SOM E EDIÇÃO DE MÚSICA',
  '60': 'ATIVIDADES DE RÁDIO E DE TELEVISÃO',
  '61': 'TELECOMUNICAÇÕES',
  '62': 'ATIVIDADES DOS SERVIÇOS DE TECNOLOGIA DA INFORMAÇÃO',
  '63': 'ATIVIDADES DE PRESTAÇÃO DE SERVIÇOS DE INFORMAÇÃO',
  '64': 'ATIVIDADES DE SERVIÇOS FINANCEIROS',
  '65': 'SEGUROS, RESSEGUROS, PREVIDÊNCIA COMPLEMENTAR E PLANOS DE SAÚDE',
  '66': 'ATIVIDADES AUXILIARES DOS SERVIÇOS FINANCEIROS, SEGUROS, PREVIDÊNCIA COMPLEMENTAR E PLANOS DE SAÚDE',
  '68': 'ATIVIDADES IMOBILIÁRIAS',
  '69': 'ATIVIDADES JURÍDICAS, DE CONTABILIDADE E DE AUDITORIA',
  '70': 'ATIVIDADES DE SEDES DE EMPRESAS E DE CONSULTORIA EM GESTÃO EMPRESARIAL',
  '71': 'SERVIÇOS DE ARQUITETURA E ENGENHARIA; TESTES E ANÁLISES TÉCNICAS',
  '72': 'PESQUISA E DESENVOLVIMENTO CIENTÍFICO',
  '73': 'PUBLICIDADE E PESQUISA DE MERCADO',
  '74': 'OUTRAS ATIVIDADES PROFISSIONAIS, CIENTÍFICAS E TÉCNICAS',
  '75': 'ATIVIDADES VETERINÁRIAS',
  '77': 'ALUGUÉIS NÃO-IMOBILIÁRIOS E GESTÃO DE ATIVOS INTANGÍVEIS NÃO-FINANCEIROS',
  '78': 'SELEÇÃO, AGENCIAMENTO E LOCAÇÃO DE MÃO-DE-OBRA',
  '79': 'AGÊNCIAS DE VIAGENS, OPERADORES TURÍSTICOS E SERVIÇOS DE RESERVAS',
  '80': 'ATIVIDADES DE VIGILÂNCIA, SEGURANÇA E INVESTIGAÇÃO',
  '81': 'SERVIÇOS PARA EDIFÍCIOS E ATIVIDADES PAISAGÍSTICAS',
  '82': 'SERVIÇOS DE ESCRITÓRIO, DE APOIO ADMINISTRATIVO E OUTROS SERVIÇOS PRESTADOS ÀS EMPRESAS',
  '84': 'ADMINISTRAÇÃO PÚBLICA, DEFESA E SEGURIDADE SOCIAL',
  '85': 'EDUCAÇÃO',
  '86': 'ATIVIDADES DE ATENÇÃO À SAÚDE HUMANA',
  '87': 'ATIVIDADES DE ATENÇÃO À SAÚDE HUMANA INTEGRADAS COM ASSISTÊNCIA SOCIAL, PRESTADAS EM RESIDÊNCIAS COLETIVAS E PARTICULARES',
  '88': 'SERVIÇOS DE ASSISTÊNCIA SOCIAL SEM ALOJAMENTO',
  '90': 'ATIVIDADES ARTÍSTICAS, CRIATIVAS E DE ESPETÁCULOS',
  '91': 'ATIVIDADES LIGADAS AO PATRIMÔNIO CULTURAL E AMBIENTAL',
  '92': 'ATIVIDADES DE EXPLORAÇÃO DE JOGOS DE AZAR E APOSTAS',
  '93': 'ATIVIDADES ESPORTIVAS E DE RECREAÇÃO E LAZER',
  '94': 'ATIVIDADES DE ORGANIZAÇÕES ASSOCIATIVAS',
  '95': 'REPARAÇÃO E MANUTENÇÃO DE EQUIPAMENTOS DE INFORMÁTICA E COMUNICAÇÃO E DE OBJETOS PESSOAIS E DOMÉSTICOS',
  '96': 'OUTRAS ATIVIDADES DE SERVIÇOS PESSOAIS',
  '97': 'SERVIÇOS DOMÉSTICOS',
  '99': 'ORGANISMOS INTERNACIONAIS E OUTRAS INSTITUIÇÕES EXTRATERRITORIAIS',
};

// Subclasses of the CNAE 2.0 (in force in 2009) that later revisions split or
// moved; declarations of that year use them, so they stay valid. Each names
// the codes that replaced it (gera.mjs checks that those exist and that the
// old code is really gone from the package).
export const cnae20Substituidas = [
  { codigo: '1033300', nome: 'FABRICAÇÃO DE SUCOS DE FRUTAS, HORTALIÇAS E LEGUMES', por: ['1033301', '1033302'] },
  { codigo: '1091100', nome: 'FABRICAÇÃO DE PRODUTOS DE PANIFICAÇÃO', por: ['1091101', '1091102'] },
  { codigo: '3511500', nome: 'GERAÇÃO DE ENERGIA ELÉTRICA', por: ['3511501', '3511502'] },
  { codigo: '4713001', nome: 'LOJAS DE DEPARTAMENTOS OU MAGAZINES', por: ['4713004'] },
  { codigo: '4713003', nome: 'LOJAS DUTY FREE DE AEROPORTOS INTERNACIONAIS', por: ['4713005'] },
  { codigo: '4721101', nome: 'PADARIA E CONFEITARIA COM PREDOMINÂNCIA DE PRODUÇÃO PRÓPRIA', por: ['1091102'] },
  { codigo: '4751200', nome: 'COMÉRCIO VAREJISTA ESPECIALIZADO DE EQUIPAMENTOS E SUPRIMENTOS DE INFORMÁTICA', por: ['4751201', '4751202'] },
  { codigo: '5611202', nome: 'BARES E OUTROS ESTABELECIMENTOS ESPECIALIZADOS EM SERVIR BEBIDAS', por: ['5611204', '5611205'] },
  { codigo: '5812300', nome: 'EDIÇÃO DE JORNAIS', por: ['5812301', '5812302'] },
  { codigo: '5822100', nome: 'EDIÇÃO INTEGRADA À IMPRESSÃO DE JORNAIS', por: ['5822101', '5822102'] },
  { codigo: '6201500', nome: 'DESENVOLVIMENTO DE PROGRAMAS DE COMPUTADOR SOB ENCOMENDA', por: ['6201501', '6201502'] },
  { codigo: '9609203', nome: 'ALOJAMENTO, HIGIENE E EMBELEZAMENTO DE ANIMAIS', por: ['9609207', '9609208'] },
];

// Main subgroups of the CBO 2002 (2-character rows of the occupation tree).
export const subgruposPrincipaisCbo = {
  '01': 'Membros das forças armadas',
  '02': 'Policiais militares',
  '03': 'Bombeiros militares',
  '11': 'Membros superiores e dirigentes do poder público',
  '12': 'Dirigentes de empresas e organizações (exceto de interesse público)',
  '13': 'Diretores e gerentes em empresa de serviços de saúde, da educação, ou de serviços culturais, sociais ou pessoais',
  '14': 'Gerentes',
  '20': 'Pesquisadores e profissionais policientíficos',
  '21': 'Profissionais das ciências exatas, físicas e da engenharia',
  '22': 'Profissionais das ciências biológicas, da saúde e afins',
  '23': 'Profissionais do ensino',
  '24': 'Profissionais das ciências jurídicas',
  '25': 'Profissionais das ciências sociais e humanas',
  '26': 'Comunicadores, artistas e religiosos',
  '27': 'Profissionais em gastronomia',
  '30': 'Técnicos polivalentes',
  '31': 'Técnicos de nível médio das ciências físicas, químicas, engenharia e afins',
  '32': 'Técnicos de nível médio das ciências biológicas, bioquímicas, da saúde e afins',
  '33': 'Professores leigos e de nível médio',
  '34': 'Técnicos de nível médio em serviços de transportes',
  '35': 'Técnicos de nível médio nas ciências administrativas',
  '37': 'Técnicos em nível médio dos serviços culturais, das comunicações e dos desportos',
  '39': 'Outros técnicos de nível médio',
  '41': 'Escriturários',
  '42': 'Trabalhadores de atendimento ao público',
  '51': 'Trabalhadores dos serviços',
  '52': 'Vendedores e prestadores de serviços do comércio',
  '61': 'Produtores na exploração agropecuária',
  '62': 'Trabalhadores na exploração agropecuária',
  '63': 'Pescadores e extrativistas florestais',
  '64': 'Trabalhadores da mecanização agropecuária e florestal',
  '71': 'Trabalhadores da indústria extrativa e da construção civil',
  '72': 'Trabalhadores da transformação de metais e de compósitos',
  '73': 'Trabalhadores da fabricação e instalação eletroeletrônica',
  '74': 'Montadores de aparelhos e instrumentos de precisão e musicais',
  '75': 'Joalheiros, vidreiros, ceramistas e afins',
  '76': 'Trabalhadores nas indústrias têxtil, do curtimento, do vestuário e das artes gráficas',
  '77': 'Trabalhadores das indústrias de madeira e do mobiliário',
  '78': 'Trabalhadores de funções transversais',
  '79': 'Trabalhadores artesanais',
  '81': 'Trabalhadores em indústrias de processos contínuos e outras indústrias',
  '82': 'Trabalhadores de instalações siderúrgicas e de materiais de construção',
  '83': 'Trabalhadores de instalações e máquinas de fabricação de celulose e papel',
  '84': 'Trabalhadores da fabricação de alimentos, bebidas e fumo',
  '86': 'Operadores de produção, captação, tratamento e distribuição (energia, água e utilidades)',
  '87': 'Operadores de outras instalações industriais',
  '91': 'Trabalhadores em serviços de reparação e manutenção mecânica',
  '95': 'Polimantenedores',
  '99': 'Outros trabalhadores da conservação, manutenção e reparação',
};

// Occupations that require a completed higher education (InCriticaCbo): the
// families of professions regulated by law with a degree as condition, plus
// the occupations whose title says "de nível superior" and the judges.
export const cboSuperior = {
  familias: [
    '2011', '2012', '2021', '2030', '2031', '2032', '2033', '2034', '2035', '2041',
    '2111', '2112', '2122', '2131', '2132', '2133', '2134',
    '2140', '2141', '2142', '2143', '2144', '2145', '2146', '2147', '2148', '2149',
    '2211', '2212', '2221', '2222', '2232', '2233', '2234', '2235', '2236', '2237', '2238', '2239', '2241',
    '2251', '2252', '2253',
    '2311', '2312', '2313', '2321', '2331', '2341', '2342', '2343', '2344', '2345', '2346', '2347', '2348',
    '2349', '2392', '2394',
    '2410', '2412', '2422', '2423', '2424',
    '2511', '2512', '2513', '2514', '2515', '2516', '2521', '2522',
    '2613',
  ],
  ocupacoes: ['261205'],  // bibliotecário
  nomeContem: ['nível superior'],
  nomeComeca: { '1113': ['Juiz'] },
};

// Occupations an illiterate worker cannot hold (InCriticaAna): elected and
// appointed public offices (illiterates are ineligible), officers, directors
// and managers, the professions and technicians, office and counter work,
// and drivers (a driving licence requires reading and writing).
export const cboAlfabetizado = {
  prefixos: ['0101', '0102', '0201', '0202', '0203', '0301', '0302', '0303',
             '111', '121', '122', '123', '131', '141', '142', '2', '3', '4',
             '7823', '7824', '7825'],
  excecoes: ['1414', '262', '263', '2711', '3714', '376', '3771', '4122'],
};

// Postcode ranges of the capitals (municipality code: up to two ranges of
// 5-digit prefixes), from the postal service's public table of capitals. Each
// range runs up to where the next municipality's codes begin, so an address
// of the capital is never refused.
export const faixasCepCapitais = {
  '3550308': [['01000', '05999'], ['08000', '08499']],  // São Paulo
  '3304557': [['20000', '23799']],                      // Rio de Janeiro
  '3106200': [['30000', '31999']],                      // Belo Horizonte
  '5300108': [['70000', '72799'], ['73000', '73699']],  // Brasília
  '2927408': [['40000', '42699']],                      // Salvador
  '2304400': [['60000', '61599']],                      // Fortaleza
  '2611606': [['50000', '52999']],                      // Recife
  '4314902': [['90000', '91999']],                      // Porto Alegre
  '4106902': [['80000', '82999']],                      // Curitiba
  '1302603': [['69000', '69099']],                      // Manaus
  '1501402': [['66000', '66999']],                      // Belém
  '5208707': [['74000', '74899']],                      // Goiânia
  '2704302': [['57000', '57099']],                      // Maceió
  '2507507': [['58000', '58099']],                      // João Pessoa
  '2800308': [['49000', '49099']],                      // Aracaju
  '4205407': [['88000', '88099']],                      // Florianópolis
  '3205309': [['29000', '29099']],                      // Vitória
  '2408102': [['59000', '59139']],                      // Natal
  '2111300': [['65000', '65109']],                      // São Luís
  '5103403': [['78000', '78109']],                      // Cuiabá
  '5002704': [['79000', '79129']],                      // Campo Grande
};
