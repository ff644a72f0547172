-- Demo data of the tables that the eSocial module's schema upgrade creates, run after the
-- upgrade (the database builder's --demo does it; the export tests' fixture too).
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
COMMIT;
