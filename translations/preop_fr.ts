<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_BE" sourcelanguage="nl">
<context>
    <name>preop::BmiCalculation</name>
    <message>
        <source>Geen gewicht ingegeven</source>
        <translation>Aucun poids encodé</translation>
    </message>
    <message>
        <source>Gewicht is niet numeriek</source>
        <translation>Le poids n&apos;est pas numérique</translation>
    </message>
    <message>
        <source>Gewicht moet verschillen van 0</source>
        <translation>Le poids doit être différent de 0</translation>
    </message>
    <message>
        <source>Geen lengte ingegeven</source>
        <translation>Aucune taille encodée</translation>
    </message>
    <message>
        <source>Lengte is niet numeriek</source>
        <translation>La taille n&apos;est pas numérique</translation>
    </message>
    <message>
        <source>Lengte moet verschillen van 0</source>
        <translation>La taille doit être différente de 0</translation>
    </message>
    <message>
        <source>Gewicht valt buiten het rekenbereik</source>
        <translation>Le poids est hors de la plage de calcul</translation>
    </message>
    <message>
        <source>Lengte valt buiten het rekenbereik</source>
        <translation>La taille est hors de la plage de calcul</translation>
    </message>
</context>
<context>
    <name>preop::BmiCalculatorWindow</name>
    <message>
        <source>BMI calculator</source>
        <translation>Calculateur d&apos;IMC</translation>
    </message>
    <message>
        <source>Bereken BMI</source>
        <translation>Calculer l&apos;IMC</translation>
    </message>
    <message>
        <source>gewicht in kg :</source>
        <translation>poids en kg&#xa0;:</translation>
    </message>
    <message>
        <source>lengte in m :</source>
        <translation>taille en m&#xa0;:</translation>
    </message>
    <message>
        <source>BMI :</source>
        <translation>IMC&#xa0;:</translation>
    </message>
    <message>
        <source>gewicht in kg</source>
        <translation>poids en kg</translation>
    </message>
    <message>
        <source>lengte in m</source>
        <translation>taille en m</translation>
    </message>
    <message>
        <source>BMI</source>
        <translation>IMC</translation>
    </message>
</context>
<context>
    <name>preop::InfoPopups</name>
    <message>
        <source>uitgebreide lijst met voorbeelden</source>
        <translation>liste détaillée d&apos;exemples</translation>
    </message>
    <message>
        <source>ASA 1</source>
        <translation>ASA 1</translation>
    </message>
    <message>
        <source>goede gezondheid; geen belangrijke comorbiditeit, medische antecedenten of regelmatig gebruik van medicatie (uitgezonderd anticonceptie)</source>
        <translation>bonne santé&#xa0;; pas de comorbidité importante, d&apos;antécédents médicaux ni de prise régulière de médicaments (sauf contraception)</translation>
    </message>
    <message>
        <source>ASA 2</source>
        <translation>ASA 2</translation>
    </message>
    <message>
        <source>mineure aandoening; zonder repercussie op het dagelijks functioneren</source>
        <translation>affection mineure&#xa0;; sans répercussion sur le fonctionnement quotidien</translation>
    </message>
    <message>
        <source>ASA 3</source>
        <translation>ASA 3</translation>
    </message>
    <message>
        <source>majeure aandoening; met repercussie op het dagelijks functioneren</source>
        <translation>affection majeure&#xa0;; avec répercussion sur le fonctionnement quotidien</translation>
    </message>
    <message>
        <source>mineur</source>
        <translation>mineure</translation>
    </message>
    <message>
        <source>vb excisie huidletstel</source>
        <translation>p. ex. exérèse d&apos;une lésion cutanée</translation>
    </message>
    <message>
        <source>intermediair</source>
        <translation>intermédiaire</translation>
    </message>
    <message>
        <source>vb liesbreuk, varicectomie, polypectomie</source>
        <translation>p. ex. hernie inguinale, varicectomie, polypectomie</translation>
    </message>
    <message>
        <source>majeur</source>
        <translation>majeure</translation>
    </message>
    <message>
        <source>vb abdominale HRT, thyroidectomie, laminectomie, TURP</source>
        <translation>p. ex. HRT abdominale, thyroïdectomie, laminectomie, RTUP</translation>
    </message>
</context>
<context>
    <name>preop::OptionPage</name>
    <message>
        <source>Uitleg</source>
        <translation>Informations</translation>
    </message>
    <message>
        <source>BMI berekenen</source>
        <translation>Calculateur d&apos;IMC</translation>
    </message>
</context>
<context>
    <name>preop::Prompts</name>
    <message>
        <source>Wilt u het programma afsluiten?</source>
        <translation>Voulez-vous fermer le programme&#xa0;?</translation>
    </message>
</context>
<context>
    <name>preop::QuestionPage</name>
    <message>
        <source>Vorige</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Volgende</source>
        <translation>Suivant</translation>
    </message>
</context>
<context>
    <name>preop::Result</name>
    <message>
        <source>Vereiste onderzoeken:</source>
        <translation>Examens requis&#xa0;:</translation>
    </message>
</context>
<context>
    <name>preop::ResultPage</name>
    <message>
        <source>Toelichting</source>
        <translation>Explication</translation>
    </message>
    <message>
        <source>START</source>
        <translation>START</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Imprimer</translation>
    </message>
</context>
<context>
    <name>preop::WizardPage</name>
    <message>
        <source>preoperatief onderzoek</source>
        <translation>bilan préopératoire</translation>
    </message>
</context>
</TS>
