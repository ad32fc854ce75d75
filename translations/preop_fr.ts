<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_BE" sourcelanguage="nl">
<context>
    <name>Onderzoeken</name>
    <message>
        <source>- neem EKG</source>
        <translation>- ECG</translation>
    </message>
    <message>
        <source>- neem nierfunctie, K+ en EKG</source>
        <translation>- fonction rénale, K+ et ECG</translation>
    </message>
    <message>
        <source>- neem nierfunctie en K+</source>
        <translation>- fonction rénale et K+</translation>
    </message>
    <message>
        <source>- neem glycemie</source>
        <translation>- glycémie</translation>
    </message>
    <message>
        <source>- neem RxTx</source>
        <translation>- RX thorax</translation>
    </message>
    <message>
        <source>- B-blokkers, zo geen CI</source>
        <translation>- bêtabloquants, sauf CI</translation>
    </message>
    <message>
        <source>- B-blokkers, zo geen CI / uitstel / verder cardiaal nazicht</source>
        <translation>- bêtabloquants, sauf CI / report de l&apos;intervention / mise au point cardiologique</translation>
    </message>
    <message>
        <source>- neem Echo cor</source>
        <translation>- échographie cardiaque</translation>
    </message>
    <message>
        <source>- neem longfunctie</source>
        <translation>- épreuves fonctionnelles respiratoires</translation>
    </message>
    <message>
        <source>- neem Cofo</source>
        <translation>- hémogramme</translation>
    </message>
    <message>
        <source>- neem hemostase</source>
        <translation>- bilan d&apos;hémostase</translation>
    </message>
    <message>
        <source>- neem eventueel hemostase (individuele indicatiestelling)</source>
        <translation>- bilan d&apos;hémostase à discuter (au cas par cas)</translation>
    </message>
    <message>
        <source>- neem urinesediment</source>
        <translation>- sédiment urinaire</translation>
    </message>
    <message>
        <source>geen vereiste onderzoeken</source>
        <translation>aucun examen requis</translation>
    </message>
</context>
<context>
    <name>Redenen</name>
    <message>
        <source>heelkunde: %1</source>
        <translation>chirurgie&#xa0;: %1</translation>
    </message>
    <message>
        <source>%1 met %2</source>
        <translation>%1 avec %2</translation>
    </message>
    <message>
        <source>%1 cardiale risicofactor</source>
        <translation>%1 facteur de risque cardiaque</translation>
    </message>
    <message>
        <source>%1 cardiale risicofactoren</source>
        <translation>%1 facteurs de risque cardiaque</translation>
    </message>
    <message>
        <source>%1 (1 of 2)</source>
        <translation>%1 (1 ou 2)</translation>
    </message>
    <message>
        <source>%1 (3 of meer)</source>
        <translation>%1 (3 ou plus)</translation>
    </message>
    <message>
        <source>%1 en %2</source>
        <translation>%1 et %2</translation>
    </message>
    <message>
        <source>%1 bij %2</source>
        <translation>%1 avec %2</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>Toelichting</name>
    <message>
        <source>Toelichting bij de vereiste onderzoeken</source>
        <translation>Explication des examens requis</translation>
    </message>
    <message>
        <source>Ingegeven:</source>
        <translation>Réponses&#xa0;:</translation>
    </message>
</context>
<context>
    <name>Vragenlijst</name>
    <message>
        <source>&lt; 16</source>
        <translation>&lt; 16</translation>
    </message>
    <message>
        <source>16 - 50</source>
        <translation>16 - 50</translation>
    </message>
    <message>
        <source>51 - 60</source>
        <translation>51 - 60</translation>
    </message>
    <message>
        <source>61 - 70</source>
        <translation>61 - 70</translation>
    </message>
    <message>
        <source>&gt; 70</source>
        <translation>&gt; 70</translation>
    </message>
    <message>
        <source>Vraag 1</source>
        <translation>Question 1</translation>
    </message>
    <message>
        <source>Leeftijd?</source>
        <translation>Âge&#xa0;?</translation>
    </message>
    <message>
        <source>Selecteer eerst een leeftijd</source>
        <translation>Sélectionnez d&apos;abord un âge</translation>
    </message>
    <message>
        <source>Dit programma is niet van toepassing voor deze leeftijd.</source>
        <translation>Ce programme ne s&apos;applique pas à cet âge.</translation>
    </message>
    <message>
        <source>leeftijd &lt; 16</source>
        <translation>Âge &lt; 16 ans</translation>
    </message>
    <message>
        <source>cardiothoracale</source>
        <translation>cardiothoracique</translation>
    </message>
    <message>
        <source>mineure</source>
        <translation>mineure</translation>
    </message>
    <message>
        <source>intermediaire</source>
        <translation>intermédiaire</translation>
    </message>
    <message>
        <source>majeure</source>
        <translation>majeure</translation>
    </message>
    <message>
        <source>urogenitale, heupprothese</source>
        <translation>urogénitale, prothèse de hanche</translation>
    </message>
    <message>
        <source>Vraag 2</source>
        <translation>Question 2</translation>
    </message>
    <message>
        <source>Welke heelkunde?</source>
        <translation>Quelle chirurgie&#xa0;?</translation>
    </message>
    <message>
        <source>Selecteer eerst een heelkunde</source>
        <translation>Sélectionnez d&apos;abord une chirurgie</translation>
    </message>
    <message>
        <source>Dit programma is niet van toepassing voor deze heelkunde.</source>
        <translation>Ce programme ne s&apos;applique pas à cette chirurgie.</translation>
    </message>
    <message>
        <source>cardiothoracale heelkunde</source>
        <translation>Chirurgie cardiothoracique</translation>
    </message>
    <message>
        <source>ASA 1</source>
        <translation>ASA 1</translation>
    </message>
    <message>
        <source>ASA 2</source>
        <translation>ASA 2</translation>
    </message>
    <message>
        <source>ASA 3</source>
        <translation>ASA 3</translation>
    </message>
    <message>
        <source>ASA 4</source>
        <translation>ASA 4</translation>
    </message>
    <message>
        <source>Vraag 3</source>
        <translation>Question 3</translation>
    </message>
    <message>
        <source>Welke ASA-classificatie?</source>
        <translation>Quelle classe ASA&#xa0;?</translation>
    </message>
    <message>
        <source>Selecteer eerst een ASA-classificatie</source>
        <translation>Sélectionnez d&apos;abord une classe ASA</translation>
    </message>
    <message>
        <source>Dit programma is niet van toepassing voor deze ASA-classificatie.</source>
        <translation>Ce programme ne s&apos;applique pas à cette classe ASA.</translation>
    </message>
    <message>
        <source>nee</source>
        <translation>non</translation>
    </message>
    <message>
        <source>ja</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>Vraag 4</source>
        <translation>Question 4</translation>
    </message>
    <message>
        <source>Is de patiënt obees? (BMI &gt; 30)</source>
        <translation>Le patient est-il obèse&#xa0;? (IMC &gt; 30)</translation>
    </message>
    <message>
        <source>Selecteer eerst of de patiënt obees is</source>
        <translation>Indiquez d&apos;abord si le patient est obèse</translation>
    </message>
    <message>
        <source>Vraag 5</source>
        <translation>Question 5</translation>
    </message>
    <message>
        <source>Is er een voorgeschiedenis van anemie of is er recent bloedverlies?</source>
        <translation>Y a-t-il un antécédent d&apos;anémie ou une perte de sang récente&#xa0;?</translation>
    </message>
    <message>
        <source>Selecteer eerst of er een voorgeschiedenis van anemie of recent bloedverlies is</source>
        <translation>Indiquez d&apos;abord s&apos;il y a un antécédent d&apos;anémie ou une perte de sang récente</translation>
    </message>
    <message>
        <source>niet insulinedependent</source>
        <translation>non insulinodépendant</translation>
    </message>
    <message>
        <source>insulinedependent</source>
        <translation>insulinodépendant</translation>
    </message>
    <message>
        <source>gekend creatinine &lt;= 2</source>
        <translation>créatinine connue &lt;= 2</translation>
    </message>
    <message>
        <source>gekend creatinine &gt; 2</source>
        <translation>créatinine connue &gt; 2</translation>
    </message>
    <message>
        <source>creatinine niet gekend</source>
        <translation>créatinine inconnue</translation>
    </message>
    <message>
        <source>matige COPD, astma, restrictief longlijden</source>
        <translation>BPCO modérée, asthme, pneumopathie restrictive</translation>
    </message>
    <message>
        <source>ernstig (ASA 3)</source>
        <translation>sévère (ASA 3)</translation>
    </message>
    <message>
        <source>ernstige hypertensie</source>
        <translation>hypertension sévère</translation>
    </message>
    <message>
        <source>ischemisch hartlijden</source>
        <translation>cardiopathie ischémique</translation>
    </message>
    <message>
        <source>revascularisatie</source>
        <translation>revascularisation coronaire</translation>
    </message>
    <message>
        <source>cordecompensatie</source>
        <translation>insuffisance cardiaque</translation>
    </message>
    <message>
        <source>voorgeschiedenis TIA/CVA</source>
        <translation>antécédent d&apos;AIT/AVC</translation>
    </message>
    <message>
        <source>diabetes</source>
        <translation>diabète</translation>
    </message>
    <message>
        <source>nierlijden</source>
        <translation>néphropathie</translation>
    </message>
    <message>
        <source>longlijden</source>
        <translation>pneumopathie chronique</translation>
    </message>
    <message>
        <source>voorgeschiedenis van anemie of recent bloedverlies</source>
        <translation>antécédent d&apos;anémie ou perte de sang récente</translation>
    </message>
    <message>
        <source>leverziekte of ethylabusus</source>
        <translation>hépatopathie ou éthylisme</translation>
    </message>
    <message>
        <source>Welke comorbiditeit heeft de patiënt?</source>
        <translation>Quelles comorbidités le patient présente-t-il&#xa0;?</translation>
    </message>
    <message>
        <source>diuretica</source>
        <translation>diurétiques</translation>
    </message>
    <message>
        <source>laxativa</source>
        <translation>laxatifs</translation>
    </message>
    <message>
        <source>anticoagulantia</source>
        <translation>anticoagulants</translation>
    </message>
    <message>
        <source>digitalis</source>
        <translation>digitaliques</translation>
    </message>
    <message>
        <source>corticoiden</source>
        <translation>corticoïdes</translation>
    </message>
    <message>
        <source>anti-aritmica</source>
        <translation>antiarythmiques</translation>
    </message>
    <message>
        <source>tricyclische antidepressiva</source>
        <translation>antidépresseurs tricycliques</translation>
    </message>
    <message>
        <source>neuroleptica</source>
        <translation>neuroleptiques</translation>
    </message>
    <message>
        <source>voorgeschiedenis van anthracyclines (adriamycine, bleomycine)</source>
        <translation>traitement antérieur par anthracyclines (adriamycine) ou bléomycine</translation>
    </message>
    <message>
        <source>B-blokkers</source>
        <translation>bêtabloquants</translation>
    </message>
    <message>
        <source>Vraag 6</source>
        <translation>Question 6</translation>
    </message>
    <message>
        <source>Welke geneesmiddelen neemt de patiënt?</source>
        <translation>Quels médicaments le patient prend-il&#xa0;?</translation>
    </message>
    <message>
        <source>algemene</source>
        <translation>générale</translation>
    </message>
    <message>
        <source>locoregionale</source>
        <translation>locorégionale</translation>
    </message>
    <message>
        <source>onbekend</source>
        <translation>non déterminée</translation>
    </message>
    <message>
        <source>Vraag 7</source>
        <translation>Question 7</translation>
    </message>
    <message>
        <source>Welke anesthesie?</source>
        <translation>Quelle anesthésie&#xa0;?</translation>
    </message>
    <message>
        <source>Selecteer eerst een anesthesie</source>
        <translation>Sélectionnez d&apos;abord une anesthésie</translation>
    </message>
    <message>
        <source>Leeftijd</source>
        <translation>Âge</translation>
    </message>
    <message>
        <source>Heelkunde</source>
        <translation>Chirurgie</translation>
    </message>
    <message>
        <source>ASA-classificatie</source>
        <translation>Classe ASA</translation>
    </message>
    <message>
        <source>Obesitas (BMI &gt; 30)</source>
        <translation>Obésité (IMC &gt; 30)</translation>
    </message>
    <message>
        <source>Anemie of recent bloedverlies</source>
        <translation>Antécédent d&apos;anémie ou perte de sang récente</translation>
    </message>
    <message>
        <source>Comorbiditeit</source>
        <translation>Comorbidités</translation>
    </message>
    <message>
        <source>Geneesmiddelen</source>
        <translation>Médicaments</translation>
    </message>
    <message>
        <source>Anesthesie</source>
        <translation>Anesthésie</translation>
    </message>
    <message>
        <source>Vereiste onderzoeken:</source>
        <translation>Examens requis&#xa0;:</translation>
    </message>
    <message>
        <source>geen</source>
        <translation>néant</translation>
    </message>
    <message>
        <source>%1 (lijst ongewijzigd zonder dit antwoord)</source>
        <translation>%1 (liste inchangée sans cette réponse)</translation>
    </message>
    <message>
        <source>leeftijd %1</source>
        <translation>âge %1</translation>
    </message>
    <message>
        <source>%1 heelkunde</source>
        <translation>chirurgie %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1&#xa0;: %2</translation>
    </message>
    <message>
        <source>obees</source>
        <translation>obèse</translation>
    </message>
    <message>
        <source>niet obees</source>
        <translation>non obèse</translation>
    </message>
    <message>
        <source>anemie of recent bloedverlies</source>
        <translation>anémie ou perte de sang récente</translation>
    </message>
    <message>
        <source>geen anemie of recent bloedverlies</source>
        <translation>pas d&apos;anémie ni de perte de sang récente</translation>
    </message>
    <message>
        <source>algemene anesthesie</source>
        <translation>anesthésie générale</translation>
    </message>
    <message>
        <source>locoregionale anesthesie</source>
        <translation>anesthésie locorégionale</translation>
    </message>
    <message>
        <source>anesthesie onbekend</source>
        <translation>anesthésie non déterminée</translation>
    </message>
    <message>
        <source>: </source>
        <translation>&#xa0;: </translation>
    </message>
    <message>
        <source>; </source>
        <translation>&#xa0;; </translation>
    </message>
</context>
<context>
    <name>preop::BmiCalculation</name>
    <message>
        <source>Geen gewicht ingegeven</source>
        <translation>Aucun poids encodé</translation>
    </message>
    <message>
        <source>Gewicht is niet numeriek</source>
        <translation>Le poids doit être un nombre</translation>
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
        <translation>La taille doit être un nombre</translation>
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
        <translation>affection systémique légère&#xa0;; sans limitation des activités quotidiennes</translation>
    </message>
    <message>
        <source>ASA 3</source>
        <translation>ASA 3</translation>
    </message>
    <message>
        <source>majeure aandoening; met repercussie op het dagelijks functioneren</source>
        <translation>affection systémique sévère&#xa0;; avec limitation des activités quotidiennes</translation>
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
        <translation>p. ex. hernie inguinale, cure de varices, polypectomie</translation>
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
    <message>
        <source>%1 van %2</source>
        <translation>%1 sur %2</translation>
    </message>
</context>
<context>
    <name>preop::Printing</name>
    <message>
        <source>Afdrukken mislukt: er is geen standaardprinter ingesteld.</source>
        <translation>Échec de l&apos;impression&#xa0;: aucune imprimante par défaut n&apos;est définie.</translation>
    </message>
    <message>
        <source>Afdrukken mislukt: de printer &apos;%1&apos; bestaat niet.</source>
        <translation>Échec de l&apos;impression&#xa0;: l&apos;imprimante «&#xa0;%1&#xa0;» n&apos;existe pas.</translation>
    </message>
    <message>
        <source>Afdrukken mislukt: de afdrukserver antwoordt niet.</source>
        <translation>Échec de l&apos;impression&#xa0;: le serveur d&apos;impression ne répond pas.</translation>
    </message>
    <message>
        <source>Afdrukken niet bevestigd: het blad kan later nog uit de printer komen.</source>
        <translation>Impression non confirmée&#xa0;: la feuille peut encore sortir de l&apos;imprimante plus tard.</translation>
    </message>
    <message>
        <source>Afdrukken mislukt.</source>
        <translation>Échec de l&apos;impression.</translation>
    </message>
    <message>
        <source>Afgedrukt op %1</source>
        <translation>Imprimé sur %1</translation>
    </message>
    <message>
        <source>Afdrukken mislukt: de printer &apos;%1&apos; staat stil.</source>
        <translation>Échec de l&apos;impression&#xa0;: l&apos;imprimante «&#xa0;%1&#xa0;» est arrêtée.</translation>
    </message>
    <message>
        <source>Afdrukken mislukt: de printer &apos;%1&apos; neemt geen opdrachten aan.</source>
        <translation>Échec de l&apos;impression&#xa0;: l&apos;imprimante «&#xa0;%1&#xa0;» n&apos;accepte pas de travaux.</translation>
    </message>
    <message>
        <source>Afdrukken mislukt: de printer &apos;%1&apos; meldt een fout.</source>
        <translation>Échec de l&apos;impression&#xa0;: l&apos;imprimante «&#xa0;%1&#xa0;» signale une erreur.</translation>
    </message>
    <message>
        <source>In de wachtrij van %1</source>
        <translation>Dans la file d&apos;attente de %1</translation>
    </message>
    <message>
        <source>Wacht op vrijgave aan de printer %1</source>
        <translation>En attente de libération sur l&apos;imprimante %1</translation>
    </message>
    <message>
        <source>Het blad van %1 is niet afgedrukt: de printer &apos;%2&apos; meldt een fout.</source>
        <translation>La feuille de %1 n&apos;a pas été imprimée&#xa0;: l&apos;imprimante «&#xa0;%2&#xa0;» signale une erreur.</translation>
    </message>
</context>
<context>
    <name>preop::Printout</name>
    <message>
        <source>Opgesteld op %1 om %2</source>
        <translation>Établi le %1 à %2</translation>
    </message>
    <message>
        <source>Op basis van: </source>
        <translation>Sur la base de&#xa0;: </translation>
    </message>
    <message>
        <source>Preoperatief onderzoek %1</source>
        <translation>Bilan préopératoire %1</translation>
    </message>
    <message>
        <source>Patiënt (klever):</source>
        <translation>Patient (étiquette)&#xa0;:</translation>
    </message>
    <message>
        <source>Arts:</source>
        <translation>Médecin&#xa0;:</translation>
    </message>
    <message>
        <source>Handtekening:</source>
        <translation>Signature&#xa0;:</translation>
    </message>
    <message>
        <source>Vereiste onderzoeken</source>
        <translation>Examens requis</translation>
    </message>
</context>
<context>
    <name>preop::Program</name>
    <message>
        <source>Het programma loopt al, maar antwoordt niet.</source>
        <translation>Le programme est déjà ouvert, mais ne répond pas.</translation>
    </message>
</context>
<context>
    <name>preop::Prompts</name>
    <message>
        <source>Wilt u het programma afsluiten?</source>
        <translation>Voulez-vous quitter le programme&#xa0;?</translation>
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
    <name>preop::Record</name>
    <message>
        <source>nl-BE</source>
        <translation>fr-BE</translation>
    </message>
    <message>
        <source>Preoperatief onderzoek</source>
        <translation>Bilan préopératoire</translation>
    </message>
    <message>
        <source>Reden</source>
        <translation>Motif</translation>
    </message>
</context>
<context>
    <name>preop::ReferenceWindow</name>
    <message>
        <source>Voorbeelden ASA-classificatie</source>
        <translation>Exemples de classe ASA</translation>
    </message>
    <message>
        <source>Voorbeelden heelkunde</source>
        <translation>Exemples de chirurgie</translation>
    </message>
    <message>
        <source>Uitleg ASA-classificatie</source>
        <translation>Informations sur la classe ASA</translation>
    </message>
    <message>
        <source>Uitleg heelkunde</source>
        <translation>Informations sur la chirurgie</translation>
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
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Afdrukken</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Kopiëren</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>Gekopieerd</source>
        <translation>Copié</translation>
    </message>
</context>
<context>
    <name>preop::SpokenText</name>
    <message>
        <source>jonger dan 16</source>
        <translation>moins de 16</translation>
    </message>
    <message>
        <source>ouder dan 70</source>
        <translation>plus de 70</translation>
    </message>
    <message>
        <source>A es A</source>
        <translation>A S A</translation>
    </message>
    <message>
        <source>%1 tot %2</source>
        <translation>%1 à %2</translation>
    </message>
    <message>
        <source>ten hoogste %1</source>
        <translation>au plus %1</translation>
    </message>
    <message>
        <source>ten minste %1</source>
        <translation>au moins %1</translation>
    </message>
    <message>
        <source>minder dan %1</source>
        <translation>moins de %1</translation>
    </message>
    <message>
        <source>meer dan %1</source>
        <translation>plus de %1</translation>
    </message>
</context>
<context>
    <name>preop::WizardPage</name>
    <message>
        <source>preoperatief onderzoek</source>
        <translation>Bilan préopératoire</translation>
    </message>
</context>
</TS>
