-- Demo rows of the tables that the eSocial module's schema upgrade creates: run after the
-- upgrade (the database builder does it with --demo; the export tests through their fixture).
-- UTF-8; the builder's script runner converts it to WIN1252.
--
-- Changes of registration and contract data, registered as the operations registry writes
-- them (head office, branch, employee, today's competence, operation 0, restricted
-- production, the date of the change): 1/1 José Carlos moved house on 12/11/2018 and got a
-- raise from 01/11/2018; the intern 1/5's stipend changed on 16/11/2018.
INSERT INTO TABFP2205 (EMPRE_2205, FILIA_2205, CODIG_2205, COMPE_2205, DTOPE_2205, OPERA_2205, AMBIE_2205, SEQUE_2205,
                       DTALT_2205)
VALUES (1, 1, 1, '201811', DATE '2018-11-12', 0, 1, 0, DATE '2018-11-12');
INSERT INTO TABFP2206 (EMPRE_2206, FILIA_2206, CODIG_2206, COMPE_2206, DTOPE_2206, OPERA_2206, AMBIE_2206, SEQUE_2206,
                       DTALT_2206, DTEFR_2206, DSCAL_2206)
VALUES (1, 1, 1, '201811', DATE '2018-11-14', 0, 1, 0, DATE '2018-11-01', DATE '2018-11-01',
        'REAJUSTE SALARIAL POR MÉRITO');
INSERT INTO TABFP2306 (EMPRE_2306, FILIA_2306, CODIG_2306, COMPE_2306, DTOPE_2306, OPERA_2306, AMBIE_2306, SEQUE_2306,
                       DTALT_2306)
VALUES (1, 1, 5, '201811', DATE '2018-11-16', 0, 1, 0, DATE '2018-11-16');
--
-- October 2018 (201810) went to eSocial in restricted production (environment 1) and was
-- accepted: each row is finished (status 4, flow 2 "Retorno Eventos", answer 201) with its
-- protocol, event Id, digest, receipt and the XML sent and returned. The stored XML is plain
-- text, which the readers accept beside the compressed form the program writes.

-- ---- periodic events: October 2018, sent and closed -----------------------------------------
-- Remuneration of 2/1 Fernanda (monthly period).
INSERT INTO TABFP1200 (EMPRE_1200, FILIA_1200, CODIG_1200, COMPE_1200, APURA_1200, DTOPE_1200, OPERA_1200, AMBIE_1200,
                       SEQUE_1200, PROTO_1200, EVENT_1200, DTREC_1200, DTPRO_1200, RECIB_1200, HASHE_1200,
                       XMLEN_1200, XMLRT_1200, FLUXO_1200, STATU_1200, RESPO_1200)
VALUES (1, 2, 1, '201810', 1, DATE '2018-11-06', 0, 1, 0, '1.2.201811.0000000000004512001',
        'ID1278657570000002018110610000000001', TIMESTAMP '2018-11-06 10:00:05', TIMESTAMP '2018-11-06 10:04:40',
        '1.2.0000000000004512001', 'xq0Wr4mXl3zH8yV2cN6bT1pQ9sK5dJ7fA0gE3hR8uLw=',
        '<eSocial xmlns="http://www.esocial.gov.br/schema/evt/evtRemun/v02_04_02"><evtRemun Id="ID1278657570000002018110610000000001"><ideEvento><indRetif>1</indRetif><indApuracao>1</indApuracao><perApur>2018-10</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento></evtRemun></eSocial>',
        '<retornoEvento Id="ID1278657570000002018110610000000001"><processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta></processamento><recibo><nrRecibo>1.2.0000000000004512001</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
-- Payments of October to 2/1 Fernanda.
INSERT INTO TABFP1210 (EMPRE_1210, FILIA_1210, CODIG_1210, COMPE_1210, DTOPE_1210, OPERA_1210, AMBIE_1210, SEQUE_1210,
                       PROTO_1210, EVENT_1210, DTREC_1210, DTPRO_1210, RECIB_1210, HASHE_1210, XMLEN_1210, XMLRT_1210,
                       FLUXO_1210, STATU_1210, RESPO_1210)
VALUES (1, 2, 1, '201810', DATE '2018-11-06', 0, 1, 0, '1.2.201811.0000000000004512002',
        'ID1278657570000002018110610010000001', TIMESTAMP '2018-11-06 10:01:05', TIMESTAMP '2018-11-06 10:05:40',
        '1.2.0000000000004512002', 'Pm3Kd8sQ1vB6nW0zR4tY7uI2oE5aL9cX3fG8hJ1kMqw=',
        '<eSocial xmlns="http://www.esocial.gov.br/schema/evt/evtPgtos/v02_04_02"><evtPgtos Id="ID1278657570000002018110610010000001"><ideEvento><indRetif>1</indRetif><indApuracao>1</indApuracao><perApur>2018-10</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento></evtPgtos></eSocial>',
        '<retornoEvento Id="ID1278657570000002018110610010000001"><processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta></processamento><recibo><nrRecibo>1.2.0000000000004512002</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
-- Acquisition of rural production of October by company 1.
INSERT INTO TABFP1250 (EMPRE_1250, FILIA_1250, COMPE_1250, DTOPE_1250, OPERA_1250, AMBIE_1250, SEQUE_1250,
                       PROTO_1250, EVENT_1250, DTREC_1250, DTPRO_1250, RECIB_1250, HASHE_1250, XMLEN_1250, XMLRT_1250,
                       FLUXO_1250, STATU_1250, RESPO_1250)
VALUES (1, 1, '201810', DATE '2018-11-06', 0, 1, 0, '1.2.201811.0000000000004512003',
        'ID1278657570000002018110610020000001', TIMESTAMP '2018-11-06 10:02:05', TIMESTAMP '2018-11-06 10:06:40',
        '1.2.0000000000004512003', 'Zc5Vb2Nm8Qw1Er4Ty7Ui0Op3As6Df9Gh2Jk5Lz8Xc1=',
        '<eSocial xmlns="http://www.esocial.gov.br/schema/evt/evtAqProd/v02_04_02"><evtAqProd Id="ID1278657570000002018110610020000001"><ideEvento><indRetif>1</indRetif><indApuracao>1</indApuracao><perApur>2018-10</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento></evtAqProd></eSocial>',
        '<retornoEvento Id="ID1278657570000002018110610020000001"><processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta></processamento><recibo><nrRecibo>1.2.0000000000004512003</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
-- The closing of October (monthly period): the period is closed in eSocial.
INSERT INTO TABFP1299 (EMPRE_1299, COMPE_1299, APURA_1299, REABE_1299, DTOPE_1299, OPERA_1299, AMBIE_1299, SEQUE_1299,
                       PROTO_1299, EVENT_1299, DTREC_1299, DTPRO_1299, RECIB_1299, HASHE_1299, XMLEN_1299, XMLRT_1299,
                       FLUXO_1299, STATU_1299, RESPO_1299)
VALUES (1, '201810', 1, 'N', DATE '2018-11-07', 0, 1, 0, '1.2.201811.0000000000004512004',
        'ID1278657570000002018110709000000001', TIMESTAMP '2018-11-07 09:00:05', TIMESTAMP '2018-11-07 09:03:40',
        '1.2.0000000000004512004', 'Hy6Tg3Rf0Ed7Ws4Qa1Zx8Cv5Bn2Mk9Lj6Pu3Io0Yt7=',
        '<eSocial xmlns="http://www.esocial.gov.br/schema/evt/evtFechaEvPer/v02_04_02"><evtFechaEvPer Id="ID1278657570000002018110709000000001"><ideEvento><indApuracao>1</indApuracao><perApur>2018-10</perApur><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento></evtFechaEvPer></eSocial>',
        '<retornoEvento Id="ID1278657570000002018110709000000001"><processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta></processamento><recibo><nrRecibo>1.2.0000000000004512004</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
-- The preliminary admission of 2/2 Lucas Henrique.
INSERT INTO TABFP2190 (EMPRE_2190, FILIA_2190, CODIG_2190, COMPE_2190, DTOPE_2190, OPERA_2190, AMBIE_2190, SEQUE_2190,
                       PROTO_2190, EVENT_2190, DTREC_2190, DTPRO_2190, RECIB_2190, HASHE_2190, XMLEN_2190, XMLRT_2190,
                       FLUXO_2190, STATU_2190, RESPO_2190)
VALUES (1, 2, 2, '201810', DATE '2018-10-01', 0, 1, 0, '1.2.201810.0000000000004511001',
        'ID1278657570000002018100108000000001', TIMESTAMP '2018-10-01 08:00:05', TIMESTAMP '2018-10-01 08:02:40',
        '1.2.0000000000004511001', 'Wq2Er5Ty8Ui1Op4As7Df0Gh3Jk6Lz9Xc2Vb5Nm8Qa1=',
        '<eSocial xmlns="http://www.esocial.gov.br/schema/evt/evtAdmPrelim/v02_04_02"><evtAdmPrelim Id="ID1278657570000002018100108000000001"><ideEvento><tpAmb>2</tpAmb><procEmi>1</procEmi><verProc>1.0</verProc></ideEvento></evtAdmPrelim></eSocial>',
        '<retornoEvento Id="ID1278657570000002018100108000000001"><processamento><cdResposta>201</cdResposta><descResposta>Sucesso.</descResposta></processamento><recibo><nrRecibo>1.2.0000000000004511001</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
COMMIT;

-- ---- worker events ---------------------------------------------------------------------------
-- Finished rows (restricted production, accepted, with receipt and stored answer): 1/1's
-- admission, sent in September, and 2/2's notice of October, sent before it was cancelled on
-- 10/10/2018 (the cancellation is pending in 201810).
INSERT INTO TABFP2200 (EMPRE_2200, FILIA_2200, CODIG_2200, COMPE_2200, DTOPE_2200, OPERA_2200, AMBIE_2200, SEQUE_2200,
                       PROTO_2200, EVENT_2200, DTREC_2200, DTPRO_2200, RECIB_2200, HASHE_2200, XMLRT_2200, FLUXO_2200,
                       STATU_2200, RESPO_2200)
VALUES (1, 1, 1, '201809', DATE '2018-09-03', 0, 1, 0, '1.2.201809.0000000000000000201',
        'ID1278657570000002018090309000000001', TIMESTAMP '2018-09-03 09:00:05', TIMESTAMP '2018-09-03 09:12:40',
        '1.2.0000000000000000201', 'p4Q9m7Vd1f3kJm0h0S8nY2bqkq0=',
        '<retornoEvento><processamento><cdResposta>201</cdResposta></processamento><recibo><nrRecibo>1.2.0000000000000000201</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
INSERT INTO TABFP2250 (EMPRE_2250, FILIA_2250, CODIG_2250, DTINI_2250, COMPE_2250, DTOPE_2250, OPERA_2250, AMBIE_2250,
                       SEQUE_2250, PROTO_2250, EVENT_2250, DTREC_2250, DTPRO_2250, RECIB_2250, HASHE_2250, XMLRT_2250,
                       FLUXO_2250, STATU_2250, RESPO_2250)
VALUES (1, 2, 2, DATE '2018-10-01', '201810', DATE '2018-10-01', 0, 1, 0, '1.2.201810.0000000000000000203',
        'ID1278657570000002018100209000000001', TIMESTAMP '2018-10-02 09:00:05', TIMESTAMP '2018-10-02 09:12:40',
        '1.2.0000000000000000203', 'Qm3xV8b2Lk9sT0aW5nR1cY7dHf4=',
        '<retornoEvento><processamento><cdResposta>201</cdResposta></processamento><recibo><nrRecibo>1.2.0000000000000000203</nrRecibo></recibo></retornoEvento>',
        2, 4, 201);
COMMIT;
