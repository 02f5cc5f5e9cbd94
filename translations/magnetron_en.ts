<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Analysis</name>
    <message>
        <source>%1: &apos;%2&apos; — не число</source>
        <translation>%1: &apos;%2&apos; is not a number</translation>
    </message>
    <message>
        <source>ряд %1</source>
        <translation>series %1</translation>
    </message>
    <message>
        <source>%1: Ra должен быть больше нуля — e/m не вычислено</source>
        <translation>%1: Ra must be greater than zero; e/m not calculated</translation>
    </message>
    <message>
        <source>%1: Rc должен быть не меньше нуля и меньше Ra — e/m не вычислено</source>
        <translation>%1: Rc must be at least zero and less than Ra; e/m not calculated</translation>
    </message>
    <message>
        <source>%1: все Bкр равны нулю — наклон не определён</source>
        <translation>%1: all Bcr are zero; the slope is undefined</translation>
    </message>
    <message>
        <source>%1: значения слишком велики — e/m не вычислено</source>
        <translation>%1: the values are too large; e/m not calculated</translation>
    </message>
    <message>
        <source>Ra должен быть больше нуля — e/m не вычислено</source>
        <translation>Ra must be greater than zero; e/m not calculated</translation>
    </message>
    <message>
        <source>Bкр</source>
        <translation>Bcr</translation>
    </message>
    <message>
        <source>столбец %1 %2</source>
        <translation>column %1 %2</translation>
    </message>
    <message>
        <source>ряд %1, столбец %2, %3</source>
        <translation>series %1, column %2, %3</translation>
    </message>
    <message>
        <source>ряд %1, Rc</source>
        <translation>series %1, Rc</translation>
    </message>
    <message>
        <source>ряд %1 пропущен: не заполнен</source>
        <translation>series %1 skipped: not filled in</translation>
    </message>
    <message>
        <source>ряд %1 пропущен, пустые ячейки: %2</source>
        <translation>series %1 skipped, empty cells: %2</translation>
    </message>
    <message>
        <source>Bкр %1 мТл, Ua %2 В, Ra %3 мм, Rc %4 мм</source>
        <translation>Bcr %1 mT, Ua %2 V, Ra %3 mm, Rc %4 mm</translation>
    </message>
    <message>
        <source>не определена (нужны две точки)</source>
        <translation>not determined (two points needed)</translation>
    </message>
    <message>
        <source>Погрешность e/m: случайная (тип A, разброс точек около прямой) uA = %1 Кл/кг; приборная (тип B, шаг шкал Bкр, Ua, Ra и Rc) uB = %2 Кл/кг; суммарная uc = √(uA² + uB²) = %3 Кл/кг; расширенная U = %4·uc = %5 Кл/кг.</source>
        <translation>Uncertainty of e/m: random (type A, scatter of the points about the line) uA = %1 C/kg; instrumental (type B, scale steps of Bcr, Ua, Ra and Rc) uB = %2 C/kg; combined uc = √(uA² + uB²) = %3 C/kg; expanded U = %4·uc = %5 C/kg.</translation>
    </message>
    <message>
        <source>Табличное значение %1 Кл/кг лежит в интервале e/m ± U = %2 Кл/кг (k = %3, доверительная вероятность около 95 %).</source>
        <translation>The reference value %1 C/kg lies within e/m ± U = %2 C/kg (k = %3, coverage about 95 %).</translation>
    </message>
    <message>
        <source>Табличное значение %1 Кл/кг не лежит в интервале e/m ± U = %2 Кл/кг (k = %3, доверительная вероятность около 95 %): отклонение больше, чем объясняют разброс точек и шаг шкал.</source>
        <translation>The reference value %1 C/kg does not lie within e/m ± U = %2 C/kg (k = %3, coverage about 95 %): the deviation is larger than the scatter of the points and the scale steps explain.</translation>
    </message>
</context>
<context>
    <name>AssignmentDialog</name>
    <message>
        <source>Задание</source>
        <translation>Assignment</translation>
    </message>
    <message>
        <source>Вариант установки получается из ключа курса, который
выдаёт преподаватель, и из фамилии, имени и группы студента.</source>
        <translation>The apparatus variant comes from the course key the teacher
gives and from the student&apos;s name and group.</translation>
    </message>
    <message>
        <source>&amp;Студент:</source>
        <translation>&amp;Student:</translation>
    </message>
    <message>
        <source>&amp;Группа:</source>
        <translation>&amp;Group:</translation>
    </message>
    <message>
        <source>&amp;Ключ курса:</source>
        <translation>Course &amp;key:</translation>
    </message>
    <message>
        <source>Вариант:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>Ra = %1 мм</source>
        <translation>Ra = %1 mm</translation>
    </message>
    <message>
        <source>Rc = %1 мм (ряды 1–3)</source>
        <translation>Rc = %1 mm (series 1–3)</translation>
    </message>
    <message>
        <source>Ua = %1 В (измерения 1–3)</source>
        <translation>Ua = %1 V (measurements 1–3)</translation>
    </message>
    <message>
        <source>введите студента, группу и ключ курса</source>
        <translation>enter the student, the group and the course key</translation>
    </message>
    <message>
        <source>&amp;Показать ключ</source>
        <translation>&amp;Show key</translation>
    </message>
    <message>
        <source>Показать ключ курса, чтобы проверить его</source>
        <translation>Show the course key to check it</translation>
    </message>
    <message>
        <source>Вариант: %1</source>
        <translation>Variant: %1</translation>
    </message>
</context>
<context>
    <name>CellStoreModel</name>
    <message>
        <source>ряд %1</source>
        <translation>series %1</translation>
    </message>
    <message>
        <source>%1, ряд %2, измерение %3</source>
        <translation>%1, series %2, measurement %3</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>По заданию: %1</source>
        <translation>As assigned: %1</translation>
    </message>
    <message>
        <source>, по заданию %1</source>
        <translation>, assigned %1</translation>
    </message>
</context>
<context>
    <name>ChartPicture</name>
    <message>
        <source>Ряд %1, Rc = %2 мм</source>
        <translation>Series %1, Rc = %2 mm</translation>
    </message>
    <message>
        <source>Ua = %1·Bкр² (МНК)</source>
        <translation>Ua = %1·Bcr² (least squares)</translation>
    </message>
</context>
<context>
    <name>CheckDesk</name>
    <message>
        <source>Работы (*.%1)</source>
        <translation>Work files (*.%1)</translation>
    </message>
    <message>
        <source>Проверка работ</source>
        <translation>Checking hand-ins</translation>
    </message>
    <message>
        <source>&amp;Папка...</source>
        <translation>&amp;Folder...</translation>
    </message>
    <message>
        <source>Выбрать папку со сданными работами</source>
        <translation>Choose the folder of handed-in work</translation>
    </message>
    <message>
        <source>&amp;Файлы...</source>
        <translation>F&amp;iles...</translation>
    </message>
    <message>
        <source>Выбрать файлы сданных работ</source>
        <translation>Choose the files of handed-in work</translation>
    </message>
    <message>
        <source>Работы:</source>
        <translation>Hand-ins:</translation>
    </message>
    <message>
        <source>необязательно: фамилия имя;группа;код — строка на студента</source>
        <translation>optional: name;group;id, a line per student</translation>
    </message>
    <message>
        <source>Выбрать файл списка группы</source>
        <translation>Choose the class list file</translation>
    </message>
    <message>
        <source>&amp;Ключ курса:</source>
        <translation>Course &amp;key:</translation>
    </message>
    <message>
        <source>П&amp;роверить</source>
        <translation>&amp;Check</translation>
    </message>
    <message>
        <source>Сданные работы</source>
        <translation>Handed-in work</translation>
    </message>
    <message>
        <source>как выбраны</source>
        <translation>as chosen</translation>
    </message>
    <message>
        <source>по столбцу «%1»</source>
        <translation>by the column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&amp;Открыть работу</source>
        <translation>&amp;Open hand-in</translation>
    </message>
    <message>
        <source>&amp;Сохранить итоги...</source>
        <translation>&amp;Save summary...</translation>
    </message>
    <message>
        <source>не выбраны</source>
        <translation>none chosen</translation>
    </message>
    <message>
        <source>выбрано файлов: %1</source>
        <translation>files chosen: %1</translation>
    </message>
    <message>
        <source>Папка со сданными работами</source>
        <translation>Folder of handed-in work</translation>
    </message>
    <message>
        <source>В папке %1 нет файлов работ (*.%2).</source>
        <translation>The folder %1 holds no work files (*.%2).</translation>
    </message>
    <message>
        <source>Список группы</source>
        <translation>Class list</translation>
    </message>
    <message>
        <source>Список группы (*.csv *.txt);;Все файлы (*)</source>
        <translation>Class list (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Не выбраны работы: выберите папку или файлы.</source>
        <translation>No hand-ins chosen: choose a folder or files.</translation>
    </message>
    <message>
        <source>Введите ключ курса.</source>
        <translation>Enter the course key.</translation>
    </message>
    <message>
        <source>Проверено работ: %1; зачтено: %2, не зачтено: %3.</source>
        <translation>Checked: %1; passed: %2, failed: %3.</translation>
    </message>
    <message>
        <source>Не удалось сохранить итоги в файл %1: %2.</source>
        <translation>Could not save the summary to the file %1: %2.</translation>
    </message>
    <message>
        <source>Сохранить итоги</source>
        <translation>Save summary</translation>
    </message>
    <message>
        <source>итоги.csv</source>
        <translation>summary.csv</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Ошибка записи</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Итоги сохранены в файл %1.</source>
        <translation>The summary was saved to the file %1.</translation>
    </message>
    <message>
        <source>В&amp;ыбрать...</source>
        <translation>C&amp;hoose...</translation>
    </message>
    <message>
        <source>Список &amp;группы:</source>
        <translation>Class &amp;list:</translation>
    </message>
    <message>
        <source>Поря&amp;док:</source>
        <translation>&amp;Order:</translation>
    </message>
</context>
<context>
    <name>CsvExport</name>
    <message>
        <source>Не удалось сохранить таблицу в файл %1: %2</source>
        <translation>Could not save the table to the file %1: %2</translation>
    </message>
    <message>
        <source>Ряд</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Rc, мм</source>
        <translation>Rc, mm</translation>
    </message>
    <message>
        <source>Ra, мм</source>
        <translation>Ra, mm</translation>
    </message>
    <message>
        <source>Столбец</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>Bкр, мТл</source>
        <translation>Bcr, mT</translation>
    </message>
    <message>
        <source>Ua, В</source>
        <translation>Ua, V</translation>
    </message>
</context>
<context>
    <name>CutoffDialog</name>
    <message>
        <source> мТл</source>
        <translation> mT</translation>
    </message>
    <message>
        <source>Сбросовая характеристика</source>
        <translation>Cut-off characteristic</translation>
    </message>
    <message>
        <source>Ua = %1 В,  Ra = %2 мм,  Rc = %3 мм</source>
        <translation>Ua = %1 V,  Ra = %2 mm,  Rc = %3 mm</translation>
    </message>
    <message>
        <source>Параметры установки|Напряжение и радиусы берутся со страницы &quot;Параметры&quot;</source>
        <translation>Apparatus|The voltage and the radii are taken from the &quot;Parameters&quot; page</translation>
    </message>
    <message>
        <source>Температура катода</source>
        <translation>Cathode temperature</translation>
    </message>
    <message>
        <source>Температура катода|Температура катода, K: чем она выше, тем быстрее вылетают электроны и тем положе спад тока</source>
        <translation>Cathode temperature|Cathode temperature, K: the higher it is, the faster the electrons leave and the gentler the current falls</translation>
    </message>
    <message>
        <source>Число электронов</source>
        <translation>Number of electrons</translation>
    </message>
    <message>
        <source>Число электронов|Сколько электронов вылетает с катода при каждом значении B</source>
        <translation>Number of electrons|How many electrons leave the cathode at each value of B</translation>
    </message>
    <message>
        <source>Число значений B</source>
        <translation>Number of B values</translation>
    </message>
    <message>
        <source>Число значений B|Сколько значений B от нуля до наибольшего рассчитать</source>
        <translation>Number of B values|How many values of B from zero to the largest to calculate</translation>
    </message>
    <message>
        <source>Напряжения серии</source>
        <translation>Series voltages</translation>
    </message>
    <message>
        <source>например: 2; 4; 6; 8</source>
        <translation>for example: 2; 4; 6; 8</translation>
    </message>
    <message>
        <source>Напряжения серии|Анодные напряжения, В, через &quot;;&quot;: для каждого рассчитывается кривая и e/m по каждому способу отсчёта</source>
        <translation>Series voltages|Anode voltages, V, separated by &quot;;&quot;: for each, a curve and e/m by each reading method are calculated</translation>
    </message>
    <message>
        <source>Рассчитать серию</source>
        <translation>Calculate the series</translation>
    </message>
    <message>
        <source>e/m по способам отсчёта</source>
        <translation>e/m by reading method</translation>
    </message>
    <message>
        <source>Ua, В</source>
        <translation>Ua, V</translation>
    </message>
    <message>
        <source>крутизна</source>
        <translation>steepest</translation>
    </message>
    <message>
        <source>касательная</source>
        <translation>tangent</translation>
    </message>
    <message>
        <source>1/2 тока</source>
        <translation>1/2 current</translation>
    </message>
    <message>
        <source>1/4 тока</source>
        <translation>1/4 current</translation>
    </message>
    <message>
        <source>e/m, 10¹¹ Кл/кг|e/m по формуле из Bкр, найденной каждым способом: разброс показывает, как много значит выбор способа</source>
        <translation>e/m, 10¹¹ C/kg|e/m by the formula from the Bcr found by each method: the spread shows how much the choice of method matters</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Рассчитать|Рассчитать сбросовую характеристику</source>
        <translation>Calculate|Calculate the cut-off characteristic</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Прервать|Остановить расчёт</source>
        <translation>Stop|Stop the calculation</translation>
    </message>
    <message>
        <source>Ход расчёта</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>Ход расчёта|Доля рассчитанных значений B</source>
        <translation>Progress|Share of the values of B calculated</translation>
    </message>
    <message>
        <source>Половина тока|Bкр там, где ток спадает до половины</source>
        <translation>Half current|Bcr where the current falls to a half</translation>
    </message>
    <message>
        <source>Четверть тока|Bкр там, где ток спадает до четверти</source>
        <translation>Quarter current|Bcr where the current falls to a quarter</translation>
    </message>
    <message>
        <source>Наибольшая крутизна|Bкр там, где ток спадает быстрее всего</source>
        <translation>Steepest fall|Bcr where the current falls fastest</translation>
    </message>
    <message>
        <source>Метод касательной|Bкр там, где касательная в точке наибольшей крутизны пересекает уровень Ia/I0 = 1</source>
        <translation>Tangent method|Bcr where the tangent at the steepest point crosses the level Ia/I0 = 1</translation>
    </message>
    <message>
        <source>Формула|Bкр по формуле для электрона, вылетающего с катода без начальной скорости</source>
        <translation>Formula|Bcr by the formula for an electron leaving the cathode with no initial velocity</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Закрыть|Закрыть окно</source>
        <translation>Close|Close the window</translation>
    </message>
    <message>
        <source>Температура катода:</source>
        <translation>Cathode temperature:</translation>
    </message>
    <message>
        <source>Число электронов:</source>
        <translation>Number of electrons:</translation>
    </message>
    <message>
        <source>Число значений B:</source>
        <translation>Number of B values:</translation>
    </message>
    <message>
        <source>Ua серии:</source>
        <translation>Series Ua:</translation>
    </message>
    <message>
        <source>Bкр:</source>
        <translation>Bcr:</translation>
    </message>
    <message>
        <source>При Ua = 0 электроны не разгоняются к аноду: задайте Ua на странице &quot;Параметры&quot;.</source>
        <translation>At Ua = 0 the electrons are not accelerated towards the anode: set Ua on the &quot;Parameters&quot; page.</translation>
    </message>
    <message>
        <source>Напряжение серии &quot;%1&quot; должно быть числом больше 0 и не больше %2 В.</source>
        <translation>The series voltage &quot;%1&quot; must be a number greater than 0 and at most %2 V.</translation>
    </message>
    <message>
        <source>Задайте напряжения серии через &quot;;&quot;, например: 2; 4; 6.</source>
        <translation>Enter the series voltages separated by &quot;;&quot;, for example: 2; 4; 6.</translation>
    </message>
    <message>
        <source>Катод задевает анод: смещение с учётом наклона должно быть меньше Ra − Rc = %1 мм.</source>
        <translation>The cathode touches the anode: the offset with the tilt must be less than Ra − Rc = %1 mm.</translation>
    </message>
    <message>
        <source>Для этих параметров установки кривую построить нельзя.</source>
        <translation>No curve can be built for these apparatus parameters.</translation>
    </message>
    <message>
        <source>Идёт расчёт...</source>
        <translation>Calculating...</translation>
    </message>
    <message>
        <source>Идёт расчёт при Ua = %1 В...</source>
        <translation>Calculating at Ua = %1 V...</translation>
    </message>
    <message>
        <source>Расчёт прерван.</source>
        <translation>Calculation stopped.</translation>
    </message>
    <message>
        <source>Расчёт прерван: кривая по %1 электронам из %2.</source>
        <translation>Calculation stopped: the curve from %1 electrons of %2.</translation>
    </message>
    <message>
        <source>Расчёт прерван: показаны %1 значений B из %2.</source>
        <translation>Calculation stopped: %1 values of B of %2 shown.</translation>
    </message>
    <message>
        <source> (%1 А)</source>
        <translation> (%1 A)</translation>
    </message>
    <message>
        <source>Наибольшая крутизна: </source>
        <translation>Steepest fall: </translation>
    </message>
    <message>
        <source>Метод касательной: </source>
        <translation>Tangent method: </translation>
    </message>
    <message>
        <source>Половина тока: </source>
        <translation>Half current: </translation>
    </message>
    <message>
        <source>Четверть тока: </source>
        <translation>Quarter current: </translation>
    </message>
    <message>
        <source>Формула: </source>
        <translation>Formula: </translation>
    </message>
    <message>
        <source>Ток не спадает ниже половины при B до %1: Bкр по кривой не определить.</source>
        <translation>The current does not fall below a half for B up to %1: Bcr cannot be read from the curve.</translation>
    </message>
    <message>
        <source>не удаётся прочитать: %1</source>
        <translation>cannot be read: %1</translation>
    </message>
    <message>
        <source>строка %1: поля не разделить: при десятичной запятой разделяйте поля знаком &quot;;&quot;</source>
        <translation>line %1: the fields cannot be told apart: with a decimal comma separate the fields by &quot;;&quot;</translation>
    </message>
    <message>
        <source>строка %1: полей %2, нужно 2 (ток катушки или B, затем анодный ток)</source>
        <translation>line %1: %2 fields, 2 needed (the coil&apos;s current or B, then the anode current)</translation>
    </message>
    <message>
        <source>строка %1, поле %2: &quot;%3&quot; — не число</source>
        <translation>line %1, field %2: &quot;%3&quot; is not a number</translation>
    </message>
    <message>
        <source>строка %1, поле %2: %3 меньше нуля</source>
        <translation>line %1, field %2: %3 is below zero</translation>
    </message>
    <message>
        <source>точек %1, нужно не меньше %2</source>
        <translation>%1 points, at least %2 needed</translation>
    </message>
    <message>
        <source>e/m, 10¹¹ Кл/кг</source>
        <translation>e/m, 10¹¹ C/kg</translation>
    </message>
    <message>
        <source>Сравнить с измерениями...</source>
        <translation>Compare with measurements...</translation>
    </message>
    <message>
        <source>Сравнить с измерениями</source>
        <translation>Compare with measurements</translation>
    </message>
    <message>
        <source>Сравнить с измерениями|Открыть измеренные кривые (CSV: ток катушки или B, анодный ток), подобрать к ним смещение катода, его изменение и температуру при заданных радиусах, аноде и катушке и найти e/m</source>
        <translation>Compare with measurements|Open measured curves (CSV: the coil&apos;s current or B, the anode current), fit the cathode&apos;s offset, its change and the temperature to them for the given radii, anode and coil, and find e/m</translation>
    </message>
    <message>
        <source>Анод длиннее катушки: длина анода (%1 мм) должна быть не больше длины катушки (%2 мм).</source>
        <translation>The anode is longer than the coil: the anode&apos;s length (%1 mm) must not exceed the coil&apos;s length (%2 mm).</translation>
    </message>
    <message>
        <source>Спад тока лежит дальше %1 мТл: катод слишком близко к аноду или Ua слишком велико.</source>
        <translation>The fall of the current lies beyond %1 mT: the cathode is too near the anode or Ua is too high.</translation>
    </message>
    <message>
        <source>Подгонка прервана.</source>
        <translation>Fit stopped.</translation>
    </message>
    <message>
        <source>e/m, 10¹¹ Кл/кг; реальная лампа</source>
        <translation>e/m, 10¹¹ C/kg; real tube</translation>
    </message>
    <message>
        <source>e/m, 10¹¹ Кл/кг; идеальная лампа</source>
        <translation>e/m, 10¹¹ C/kg; ideal tube</translation>
    </message>
    <message>
        <source>среднее</source>
        <translation>mean</translation>
    </message>
    <message>
        <source>Измеренные сбросовые характеристики</source>
        <translation>Measured cut-off characteristics</translation>
    </message>
    <message>
        <source>Таблицы CSV (*.csv *.txt);;Все файлы (*)</source>
        <translation>CSV tables (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Анодное напряжение</source>
        <translation>Anode voltage</translation>
    </message>
    <message>
        <source>Файл &quot;%1&quot;: %2.</source>
        <translation>File &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Идёт подгонка...</source>
        <translation>Fitting...</translation>
    </message>
    <message>
        <source>Подгонка: δ = %1 мм, Δδ = %2 мм, T = %3 K; СКО точек %4 % от B0.</source>
        <translation>Fit: δ = %1 mm, Δδ = %2 mm, T = %3 K; the points&apos; rms distance %4 % of B0.</translation>
    </message>
    <message>
        <source>e/m, 10¹¹ Кл/кг: по подгонке %1; крутизна %2; касательная %3; 1/2 тока %4; 1/4 тока %5.</source>
        <translation>e/m, 10¹¹ C/kg: by the fit %1; steepest %2; tangent %3; 1/2 current %4; 1/4 current %5.</translation>
    </message>
    <message>
        <source>На графике: точки и подогнанная кривая при Ua = %1 В; e/m — по наклону Ua от Bкр² всех %2 кривых.</source>
        <translation>On the chart: the points and the fitted curve at Ua = %1 V; e/m from the slope of Ua against Bcr² of all %2 curves.</translation>
    </message>
    <message>
        <source>На графике: измеренные точки и подогнанная кривая при Ua = %1 В.</source>
        <translation>On the chart: the measured points and the fitted curve at Ua = %1 V.</translation>
    </message>
    <message>
        <source>анодный ток всюду равен нулю</source>
        <translation>the anode current is 0 throughout</translation>
    </message>
    <message>
        <source>анодный ток отрицателен: не подключён ли амперметр наоборот?</source>
        <translation>the anode current is negative: was the ammeter connected the other way round?</translation>
    </message>
    <message>
        <source>анодный ток растёт с B: сбросовая характеристика начинается с насыщения и спадает</source>
        <translation>the anode current rises with B: a cut-off curve starts at saturation and falls</translation>
    </message>
    <message>
        <source>ток не спадает ниже половины тока насыщения</source>
        <translation>the current does not fall below half of the saturation current</translation>
    </message>
    <message>
        <source>строка %1, поле 1: %2 — далеко за пределами B, какие выдерживает лампа (выше %3 мТл)</source>
        <translation>line %1, field 1: %2 is far beyond any B the tube can take (above %3 mT)</translation>
    </message>
    <message>
        <source>ток спадает до половины при %1 по первому столбцу — в тысячу раз %2, чем допускают Ra, Rc, Ua и катушка (около %3): не в других ли единицах столбец (%4)?</source>
        <translation>the current falls to half at %1 on the first column, a thousand times %2 than Ra, Rc, Ua and the coil allow (about %3): is the column in another unit (%4)?</translation>
    </message>
    <message>
        <source>больше</source>
        <translation>more</translation>
    </message>
    <message>
        <source>меньше</source>
        <translation>less</translation>
    </message>
    <message>
        <source>мА вместо А</source>
        <translation>mA rather than A</translation>
    </message>
    <message>
        <source>кА вместо А</source>
        <translation>kA rather than A</translation>
    </message>
    <message>
        <source>мкТл вместо мТл</source>
        <translation>µT rather than mT</translation>
    </message>
    <message>
        <source>Тл вместо мТл</source>
        <translation>T rather than mT</translation>
    </message>
    <message>
        <source>Подгонка хорошая: точки ложатся на кривую лампы в пределах их разброса.</source>
        <translation>A good fit: the points lie on the tube&apos;s curve within their scatter.</translation>
    </message>
    <message>
        <source>СКО %1 % от B0 при разбросе точек %2 %</source>
        <translation>rms %1 % of B0 where the points&apos; scatter is %2 %</translation>
    </message>
    <message>
        <source>смещение катода у края анода на пределе</source>
        <translation>the cathode&apos;s offset at an anode end at its bound</translation>
    </message>
    <message>
        <source>температура на пределе (300 или 3000 K)</source>
        <translation>the temperature at its bound (300 or 3000 K)</translation>
    </message>
    <message>
        <source>масштаб B на пределе (0,5 или 2)</source>
        <translation>the scale of B at its bound (0.5 or 2)</translation>
    </message>
    <message>
        <source>точек за пределами B модели (до %1 мТл): %2</source>
        <translation>points beyond the model&apos;s range of B (up to %1 mT): %2</translation>
    </message>
    <message>
        <source>Подгонка плохая (%1): модель не воспроизводит эти кривые, e/m ненадёжно.</source>
        <translation>A poor fit (%1): the model does not make these curves, e/m is not to be trusted.</translation>
    </message>
    <message>
        <source>e/m, 10¹¹ Кл/кг (ненадёжно): по подгонке %1; крутизна %2; касательная %3; 1/2 тока %4; 1/4 тока %5.</source>
        <translation>e/m, 10¹¹ C/kg (unreliable): by the fit %1; steepest %2; tangent %3; 1/2 current %4; 1/4 current %5.</translation>
    </message>
    <message>
        <source>Кривая при Ua = %1 В нормирована на первое показание: до спада нет показаний в пределах 10 % от наибольшего.</source>
        <translation>The curve at Ua = %1 V is divided by its first reading: no reading before the fall lies within 10 % of the largest.</translation>
    </message>
    <message>
        <source>не текст UTF-8 (%1): сохраните файл как UTF-8 или простой CSV</source>
        <translation>not UTF-8 text (%1): save it as UTF-8 or plain CSV</translation>
    </message>
    <message>
        <source>нулевые байты, как в UTF-16</source>
        <translation>zero bytes, as in UTF-16</translation>
    </message>
    <message>
        <source>байты не UTF-8</source>
        <translation>bytes that are no UTF-8</translation>
    </message>
    <message>
        <source> (не определяется)</source>
        <translation> (not determined)</translation>
    </message>
    <message>
        <source>Погрешность e/m по подгонке ±%1 · 10¹¹ Кл/кг, в том числе ±%2 от длины анода: её %3 мм приняты, а не подобраны, и известны до %4 %.</source>
        <translation>The fit&apos;s e/m uncertainty ±%1 · 10¹¹ C/kg, of it ±%2 from the anode&apos;s length: its %3 mm are assumed, not fitted, and known to %4 %.</translation>
    </message>
    <message>
        <source>Погрешность e/m по подгонке не определяется.</source>
        <translation>The fit&apos;s e/m uncertainty is not determined.</translation>
    </message>
    <message>
        <source>Рассчитать серию|Рассчитать кривые для всех напряжений серии</source>
        <translation>Calculate the series|Calculate the curves for all voltages of the series</translation>
    </message>
    <message>
        <source>Касательная завышает e/m идеальной лампы: электроны с тепловой скоростью по ходу закручивания поворачивают раньше, и спад начинается ниже Bкр холодного электрона.</source>
        <translation>The tangent overstates the ideal tube&apos;s e/m: electrons with a thermal velocity along their turn turn back sooner, and the fall begins below the cold electron&apos;s Bcr.</translation>
    </message>
    <message>
        <source>Кривая &quot;%1&quot;.
Ua, при котором она снята, В:</source>
        <translation>Curve &quot;%1&quot;.
Ua at which it was measured, V:</translation>
    </message>
</context>
<context>
    <name>CutoffPlot</name>
    <message>
        <source>Сбросовая характеристика Ia/I0(B)</source>
        <translation>Cut-off characteristic Ia/I0(B)</translation>
    </message>
    <message>
        <source>B, мТл</source>
        <translation>B, mT</translation>
    </message>
    <message>
        <source>Сбросовая характеристика|Доля электронов, долетающих до анода, в зависимости от индукции B</source>
        <translation>Cut-off characteristic|Share of the electrons reaching the anode against the induction B</translation>
    </message>
    <message>
        <source>I, А</source>
        <translation>I, A</translation>
    </message>
</context>
<context>
    <name>CutoffSound</name>
    <message>
        <source>Звук|Нет устройства вывода звука: тон не будет слышен</source>
        <translation>Sound|No sound output device: the tone will not be heard</translation>
    </message>
    <message>
        <source>Звук|Тон, высота которого следует за долей электронов, долетающих до анода: около 1 кГц, когда долетают все, около 220 Гц, когда ни один</source>
        <translation>Sound|A tone whose pitch follows the share of electrons reaching the anode: about 1 kHz when all reach it, about 220 Hz when none does</translation>
    </message>
</context>
<context>
    <name>CutoffSpeech</name>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 ≈ %2 %3</source>
        <translation>%1 ≈ %2 %3</translation>
    </message>
    <message>
        <source>Ток держится на плато до %1</source>
        <translation>The current stays on its plateau up to %1</translation>
    </message>
    <message>
        <source>Ток держится на плато до конца кривой</source>
        <translation>The current stays on its plateau to the end of the curve</translation>
    </message>
    <message>
        <source>спадает до половины при %1</source>
        <translation>falls to a half at %1</translation>
    </message>
    <message>
        <source>до половины не спадает</source>
        <translation>does not fall to a half</translation>
    </message>
    <message>
        <source>до четверти при %1</source>
        <translation>to a quarter at %1</translation>
    </message>
    <message>
        <source>до четверти не спадает</source>
        <translation>does not fall to a quarter</translation>
    </message>
    <message>
        <source>измеренных точек: %1</source>
        <translation>measured points: %1</translation>
    </message>
    <message>
        <source>·10¹¹ Кл/кг</source>
        <translation>·10¹¹ C/kg</translation>
    </message>
    <message>
        <source>Расчёт закончен.</source>
        <translation>Computation finished.</translation>
    </message>
    <message>
        <source>Bкр: %1.</source>
        <translation>Bcr: %1.</translation>
    </message>
    <message>
        <source>Подгонка закончена.</source>
        <translation>Fit finished.</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Ошибка записи</source>
        <translation>Write error</translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation>Save table</translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation>Save chart</translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>Сохранить снимок</source>
        <translation>Save snapshot</translation>
    </message>
    <message>
        <source>Отчёт</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>&amp;Студент:</source>
        <translation>&amp;Student:</translation>
    </message>
    <message>
        <source>&amp;Группа:</source>
        <translation>&amp;Group:</translation>
    </message>
    <message>
        <source>Сохранить отчёт</source>
        <translation>Save report</translation>
    </message>
    <message>
        <source>Документ PDF (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Сохранить работу</source>
        <translation>Save work</translation>
    </message>
    <message>
        <source>Работа (*.%1)</source>
        <translation>Work (*.%1)</translation>
    </message>
    <message>
        <source>Открыть работу</source>
        <translation>Open work</translation>
    </message>
    <message>
        <source>Ошибка чтения</source>
        <translation>Read error</translation>
    </message>
    <message>
        <source>измерения.csv</source>
        <translation>measurements.csv</translation>
    </message>
    <message>
        <source>график.png</source>
        <translation>chart.png</translation>
    </message>
    <message>
        <source>отчёт.pdf</source>
        <translation>report.pdf</translation>
    </message>
    <message>
        <source>работа.</source>
        <translation>work.</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>Сохранить изменения?</source>
        <translation>Save the changes?</translation>
    </message>
    <message>
        <source>Не сохранено в файл работы: %1.</source>
        <translation>Not saved to the work file: %1.</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Задание принято. %1</source>
        <translation>Assignment accepted. %1</translation>
    </message>
</context>
<context>
    <name>HandInCheck</name>
    <message>
        <source>файл не читается как файл работы</source>
        <translation>not a readable work file</translation>
    </message>
    <message>
        <source>в файле нет имени студента</source>
        <translation>no student name in the file</translation>
    </message>
    <message>
        <source>работу подписал не тот студент, кому выдано задание</source>
        <translation>signed by another student than the assignment&apos;s</translation>
    </message>
    <message>
        <source>задание выдано под другим ключом курса</source>
        <translation>assigned under another course key</translation>
    </message>
    <message>
        <source>задание в файле изменено</source>
        <translation>the assignment in the file was altered</translation>
    </message>
    <message>
        <source>измерения сделаны на варианте студента %1</source>
        <translation>the measurements are those of %1&apos;s variant</translation>
    </message>
    <message>
        <source>параметры не совпадают с вариантом</source>
        <translation>parameters differ from the variant</translation>
    </message>
    <message>
        <source>%1 из 9 ячеек не сходятся с моделью</source>
        <translation>%1 of 9 cells off</translation>
    </message>
    <message>
        <source>%1 из 9 ячеек пусты</source>
        <translation>%1 of 9 cells empty</translation>
    </message>
</context>
<context>
    <name>HandInTableModel</name>
    <message>
        <source>зачтено</source>
        <translation>passed</translation>
    </message>
    <message>
        <source>не зачтено</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>%1 из 9</source>
        <translation>%1 of 9</translation>
    </message>
    <message>
        <source>%1 из 9: %2</source>
        <translation>%1 of 9: %2</translation>
    </message>
    <message>
        <source>%1: зачтено</source>
        <translation>%1: passed</translation>
    </message>
    <message>
        <source>%1: не зачтено, %2</source>
        <translation>%1: failed, %2</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Группа</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Verdict</translation>
    </message>
    <message>
        <source>Ячейки не сходятся</source>
        <translation>Cells off</translation>
    </message>
    <message>
        <source>e/m, Кл/кг</source>
        <translation>e/m, C/kg</translation>
    </message>
    <message>
        <source>Отклонение e/m</source>
        <translation>e/m deviation</translation>
    </message>
    <message>
        <source>Причина</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>Числа с варианта</source>
        <translation>Numbers of the variant of</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
</context>
<context>
    <name>HandInWindow</name>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>не число</source>
        <translation>not a number</translation>
    </message>
    <message>
        <source>верно</source>
        <translation>right</translation>
    </message>
    <message>
        <source>не сходится</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Работа: %1</source>
        <translation>Hand-in: %1</translation>
    </message>
    <message>
        <source>Файл: %1</source>
        <translation>File: %1</translation>
    </message>
    <message>
        <source>Задания в файле нет: работа выполнена свободно.</source>
        <translation>The file holds no assignment: the work was done freely.</translation>
    </message>
    <message>
        <source>Задание выдано под другим ключом курса.</source>
        <translation>The assignment was given under another course key.</translation>
    </message>
    <message>
        <source>Задание в файле изменено: вариант не тот, что даёт ключ.</source>
        <translation>The assignment in the file was altered: the variant is not the one the key gives.</translation>
    </message>
    <message>
        <source>Задание в файле то, что даёт ключ.</source>
        <translation>The assignment in the file is the one the key gives.</translation>
    </message>
    <message>
        <source>Вариант по ключу: %1</source>
        <translation>Variant by the key: %1</translation>
    </message>
    <message>
        <source>Ячейки работы</source>
        <translation>Cells of the work</translation>
    </message>
    <message>
        <source>Ряд</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Измерение</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>Rc, мм</source>
        <translation>Rc, mm</translation>
    </message>
    <message>
        <source>Ua, В</source>
        <translation>Ua, V</translation>
    </message>
    <message>
        <source>Bкр, мТл</source>
        <translation>Bcr, mT</translation>
    </message>
    <message>
        <source>Bкр модели, мТл</source>
        <translation>Model Bcr, mT</translation>
    </message>
    <message>
        <source>Отклонение, мТл</source>
        <translation>Deviation, mT</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>e/m по таблице: %1 Кл/кг, отклонение от табличного значения %2 %, рядов: %3</source>
        <translation>e/m by the table: %1 C/kg, deviation from the reference %2 %, series: %3</translation>
    </message>
    <message>
        <source>e/m не вычислено: в таблице нет полного ряда.</source>
        <translation>e/m not calculated: the table has no complete series.</translation>
    </message>
    <message>
        <source>ряд %1, измерение %2: Bкр %3 мТл, по модели %4 мТл, %5</source>
        <translation>series %1, measurement %2: Bcr %3 mT, model %4 mT, %5</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Ra %1 мм (по варианту %2 мм)</source>
        <translation>Ra %1 mm (variant %2 mm)</translation>
    </message>
    <message>
        <source>ряд %1: Rc %2 мм (по варианту %3 мм)</source>
        <translation>series %1: Rc %2 mm (variant %3 mm)</translation>
    </message>
    <message>
        <source>ряд %1, измерение %2: Ua %3 В (по варианту %4 В)</source>
        <translation>series %1, measurement %2: Ua %3 V (variant %4 V)</translation>
    </message>
    <message>
        <source>Не по варианту: %1</source>
        <translation>Not the variant&apos;s: %1</translation>
    </message>
    <message>
        <source>Числа совпадают с вариантом студента %1.</source>
        <translation>The numbers are those of the variant of %1.</translation>
    </message>
</context>
<context>
    <name>HelpGuide</name>
    <message>
        <source>ссылка %1</source>
        <translation>link %1</translation>
    </message>
    <message>
        <source>заголовок уровня %1</source>
        <translation>heading level %1</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Справка&lt;/h3&gt;&lt;p&gt;Файл справки не найден. Он должен лежать в папке help среди файлов программы.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Help&lt;/h3&gt;&lt;p&gt;The help file was not found. It should be in the help folder among the program&apos;s files.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>LabReport</name>
    <message>
        <source>&lt;table border=&apos;1&apos; cellspacing=&apos;0&apos; cellpadding=&apos;4&apos;&gt;&lt;tr&gt;&lt;th&gt;Ряд&lt;/th&gt;&lt;th&gt;Rc, мм&lt;/th&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;1&lt;/th&gt;&lt;th&gt;2&lt;/th&gt;&lt;th&gt;3&lt;/th&gt;&lt;/tr&gt;</source>
        <translation>&lt;table border=&apos;1&apos; cellspacing=&apos;0&apos; cellpadding=&apos;4&apos;&gt;&lt;tr&gt;&lt;th&gt;Series&lt;/th&gt;&lt;th&gt;Rc, mm&lt;/th&gt;&lt;th&gt;&lt;/th&gt;&lt;th&gt;1&lt;/th&gt;&lt;th&gt;2&lt;/th&gt;&lt;th&gt;3&lt;/th&gt;&lt;/tr&gt;</translation>
    </message>
    <message>
        <source>&lt;td&gt;Bкр, мТл&lt;/td&gt;</source>
        <translation>&lt;td&gt;Bcr, mT&lt;/td&gt;</translation>
    </message>
    <message>
        <source>&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ua, В&lt;/td&gt;</source>
        <translation>&lt;/tr&gt;&lt;tr&gt;&lt;td&gt;Ua, V&lt;/td&gt;</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Определение удельного заряда электрона методом магнетрона&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;Determination of the specific charge of the electron by the magnetron method&lt;/h2&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Дата: %1&lt;br&gt;Студент: %2&lt;br&gt;Группа: %3&lt;/p&gt;</source>
        <translation>&lt;p&gt;Date: %1&lt;br&gt;Student: %2&lt;br&gt;Group: %3&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Измерения&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Measurements&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Результаты&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Results&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Нет полного ряда измерений: e/m не определено.&lt;/p&gt;</source>
        <translation>&lt;p&gt;No complete series of measurements: e/m not determined.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Определение удельного заряда электрона методом магнетрона</source>
        <translation>Determination of the specific charge of the electron by the magnetron method</translation>
    </message>
    <message>
        <source>не записан</source>
        <translation>not recorded</translation>
    </message>
    <message>
        <source>%1 мм</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>ряд %1 — %2</source>
        <translation>series %1 — %2</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Установка&lt;/h3&gt;&lt;p&gt;Радиус анода Ra: %1; радиусы катода Rc: %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Apparatus&lt;/h3&gt;&lt;p&gt;Anode radius Ra: %1; cathode radii Rc: %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>Ряд</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Rc, мм</source>
        <translation>Rc, mm</translation>
    </message>
    <message>
        <source>k, В/мТл²</source>
        <translation>k, V/mT²</translation>
    </message>
    <message>
        <source>e/m ± uc, Кл/кг</source>
        <translation>e/m ± uc, C/kg</translation>
    </message>
    <message>
        <source>Отклонение</source>
        <translation>Deviation</translation>
    </message>
    <message>
        <source>&lt;p&gt;&lt;b&gt;Среднее e/m = %1 Кл/кг&lt;/b&gt; (по рядам: %2); табличное значение %3 Кл/кг; отклонение %4.&lt;/p&gt;</source>
        <translation>&lt;p&gt;&lt;b&gt;Mean e/m = %1 C/kg&lt;/b&gt; (series: %2); reference value %3 C/kg; deviation %4.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;uA — стандартная ошибка наклона прямой, проведённой через начало координат; uB — шаг шкал (%1), показание на шкале с шагом Δ распределено равномерно, u = Δ/√12; Bкр и Ua каждой точки входят через наклон, Ra и Rc — через множитель 8·Ra²/(Ra² − Rc²)²; Ra один для всех рядов. Среднее взвешено по 1/uc².&lt;/p&gt;</source>
        <translation>&lt;p&gt;uA is the standard error of the slope of the line through the origin; uB comes from the scale steps (%1): a reading on a scale of step Δ is uniformly distributed, u = Δ/√12; Bcr and Ua of each point enter through the slope, Ra and Rc through the factor 8·Ra²/(Ra² − Rc²)²; Ra is one for all series. The mean is weighted by 1/uc².&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;График Ua(Bкр²)&lt;/h3&gt;</source>
        <translation>&lt;h3&gt;Chart Ua(Bcr²)&lt;/h3&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;График не построен: в таблице нет ни одного полного ряда.&lt;/p&gt;</source>
        <translation>&lt;p&gt;No chart: the table holds no complete series.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>&lt;p&gt;Вариант: %1; отпечаток ключа курса %2.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Variant: %1; course key fingerprint %2.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>LightingPage</name>
    <message>
        <source>Освещение</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>Общее освещение</source>
        <translation>Ambient light</translation>
    </message>
    <message>
        <source>Рассеянное освещение</source>
        <translation>Diffuse light</translation>
    </message>
    <message>
        <source>Отраженное освещение</source>
        <translation>Specular light</translation>
    </message>
    <message>
        <source>Позиция источника освещения</source>
        <translation>Light source position</translation>
    </message>
    <message>
        <source>Цвет фона</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>красный</source>
        <translation>red</translation>
    </message>
    <message>
        <source>зеленый</source>
        <translation>green</translation>
    </message>
    <message>
        <source>синий</source>
        <translation>blue</translation>
    </message>
    <message>
        <source>Изменение красной составляющей цвета</source>
        <translation>Change the red component of the colour</translation>
    </message>
    <message>
        <source>Изменение зеленой составляющей цвета</source>
        <translation>Change the green component of the colour</translation>
    </message>
    <message>
        <source>Изменение синей составляющей цвета</source>
        <translation>Change the blue component of the colour</translation>
    </message>
    <message>
        <source>Изменение координаты x источника освещения</source>
        <translation>Changes the x coordinate of the light source</translation>
    </message>
    <message>
        <source>Изменение координаты y источника освещения</source>
        <translation>Changes the y coordinate of the light source</translation>
    </message>
    <message>
        <source>Изменение координаты z источника освещения</source>
        <translation>Changes the z coordinate of the light source</translation>
    </message>
</context>
<context>
    <name>MeasurementPanel</name>
    <message>
        <source>Заполнить ряд %1, измерение %2</source>
        <translation>Fill series %1, measurement %2</translation>
    </message>
    <message>
        <source>Заполнить значениями первый столбец 1 ряда</source>
        <translation>Fill the first column of series 1 with the values</translation>
    </message>
    <message>
        <source>Заполнить значениями второй столбец 1 ряда</source>
        <translation>Fill the second column of series 1 with the values</translation>
    </message>
    <message>
        <source>Заполнить значениями третий столбец 1 ряда</source>
        <translation>Fill the third column of series 1 with the values</translation>
    </message>
    <message>
        <source>Заполнить значениями первый столбец 2 ряда</source>
        <translation>Fill the first column of series 2 with the values</translation>
    </message>
    <message>
        <source>Заполнить значениями второй столбец 2 ряда</source>
        <translation>Fill the second column of series 2 with the values</translation>
    </message>
    <message>
        <source>Заполнить значениями третий столбец 2 ряда</source>
        <translation>Fill the third column of series 2 with the values</translation>
    </message>
    <message>
        <source>Зополнить значениями первый столбец 3 ряда</source>
        <translation>Fill the first column of series 3 with the values</translation>
    </message>
    <message>
        <source>Зополнить значениями второй столбец 3 ряда</source>
        <translation>Fill the second column of series 3 with the values</translation>
    </message>
    <message>
        <source>Зополнить значениями третий столбец 3 ряда</source>
        <translation>Fill the third column of series 3 with the values</translation>
    </message>
    <message>
        <source>Bкр и Ua</source>
        <translation>Bcr and Ua</translation>
    </message>
    <message>
        <source>Построить график</source>
        <translation>Plot chart</translation>
    </message>
    <message>
        <source>Очистить таблицу</source>
        <translation>Clear table</translation>
    </message>
    <message>
        <source>Заполнить столбец:</source>
        <translation>Fill column:</translation>
    </message>
    <message>
        <source>ввод в ячейку</source>
        <translation>cell entry</translation>
    </message>
    <message>
        <source>очистка таблицы</source>
        <translation>clearing the table</translation>
    </message>
    <message>
        <source>заполнение столбца</source>
        <translation>filling a column</translation>
    </message>
    <message>
        <source>график построен, рядов: %1</source>
        <translation>chart plotted, series: %1</translation>
    </message>
    <message>
        <source>график построен, но пуст: в таблице нет полного ряда</source>
        <translation>chart plotted but empty: the table has no complete series</translation>
    </message>
    <message>
        <source>ряд %1, измерение %2: Bкр %3, Ua %4</source>
        <translation>series %1, measurement %2: Bcr %3, Ua %4</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Bкр</source>
        <translation>Bcr</translation>
    </message>
    <message>
        <source>ряд %1, Rc</source>
        <translation>series %1, Rc</translation>
    </message>
    <message>
        <source>ряд %1, измерение %2, %3</source>
        <translation>series %1, measurement %2, %3</translation>
    </message>
    <message>
        <source>в ячейку вводится число</source>
        <translation>a cell takes a number</translation>
    </message>
    <message>
        <source>отменено: %1</source>
        <translation>undone: %1</translation>
    </message>
    <message>
        <source>повторено: %1</source>
        <translation>redone: %1</translation>
    </message>
    <message>
        <source>таблица очищена, Ctrl+Z вернёт</source>
        <translation>table cleared, Ctrl+Z brings it back</translation>
    </message>
    <message>
        <source>таблица уже пуста</source>
        <translation>the table is already empty</translation>
    </message>
</context>
<context>
    <name>MeasurementTable</name>
    <message>
        <source>Bкр</source>
        <translation>Bcr</translation>
    </message>
</context>
<context>
    <name>MenuItem</name>
    <message>
        <source>%1, не отмечено</source>
        <translation>%1, not checked</translation>
    </message>
</context>
<context>
    <name>OutcomeAnnouncer</name>
    <message>
        <source>электроны достигают анода</source>
        <translation>the electrons reach the anode</translation>
    </message>
    <message>
        <source>электроны возвращаются к катоду</source>
        <translation>the electrons return to the cathode</translation>
    </message>
    <message>
        <source>Остановлено: %1</source>
        <translation>Stopped: %1</translation>
    </message>
</context>
<context>
    <name>ParameterPage</name>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>миллиметры</source>
        <translation>millimetres</translation>
    </message>
    <message>
        <source>10&lt;sup&gt;-3&lt;/sup&gt; м</source>
        <translation>10&lt;sup&gt;-3&lt;/sup&gt; m</translation>
    </message>
    <message>
        <source>В</source>
        <translation>V</translation>
    </message>
    <message>
        <source>вольты</source>
        <translation>volts</translation>
    </message>
    <message>
        <source>10&lt;sup&gt;-3&lt;/sup&gt; Тл</source>
        <translation>10&lt;sup&gt;-3&lt;/sup&gt; T</translation>
    </message>
    <message>
        <source>миллитесла</source>
        <translation>millitesla</translation>
    </message>
    <message>
        <source>Радиус катода - Rc</source>
        <translation>Cathode radius - Rc</translation>
    </message>
    <message>
        <source>Изменение радиуса катода</source>
        <translation>Change the cathode radius</translation>
    </message>
    <message>
        <source>Радиус анода - Ra</source>
        <translation>Anode radius - Ra</translation>
    </message>
    <message>
        <source>Изменение радиуса анода</source>
        <translation>Change the anode radius</translation>
    </message>
    <message>
        <source>Анодное напряжение - Ua</source>
        <translation>Anode voltage - Ua</translation>
    </message>
    <message>
        <source>Изменение анодного напряжения</source>
        <translation>Change the anode voltage</translation>
    </message>
    <message>
        <source>Магнитная индукция - B</source>
        <translation>Magnetic induction - B</translation>
    </message>
    <message>
        <source>Изменение магнитной индукции</source>
        <translation>Change the magnetic induction</translation>
    </message>
    <message>
        <source>Количество электронов</source>
        <translation>Number of electrons</translation>
    </message>
    <message>
        <source>Изменение количества электронов, участвующих в эксперименте</source>
        <translation>Change the number of electrons in the experiment</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Не удалось записать файл %1: %2.</source>
        <translation>Could not write the file %1: %2.</translation>
    </message>
</context>
<context>
    <name>RealTubeSettings</name>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Реальная лампа в соленоиде</source>
        <translation>Real tube in a solenoid</translation>
    </message>
    <message>
        <source>Реальная лампа|Поле спадает к концам анода, катод смещён с оси, амперметр показывает ток с точностью до деления</source>
        <translation>Real tube|The field falls off towards the ends of the anode, the cathode is off the axis, the ammeter reads the current to a division</translation>
    </message>
    <message>
        <source>индукция B</source>
        <translation>induction B</translation>
    </message>
    <message>
        <source>ток катушки I</source>
        <translation>coil current I</translation>
    </message>
    <message>
        <source>Число витков</source>
        <translation>Number of turns</translation>
    </message>
    <message>
        <source>Длина катушки</source>
        <translation>Coil length</translation>
    </message>
    <message>
        <source>Диаметр катушки</source>
        <translation>Coil diameter</translation>
    </message>
    <message>
        <source>Длина анода</source>
        <translation>Anode length</translation>
    </message>
    <message>
        <source>Смещение катода</source>
        <translation>Cathode offset</translation>
    </message>
    <message>
        <source>Изменение смещения</source>
        <translation>Offset change</translation>
    </message>
    <message>
        <source>Цена деления</source>
        <translation>Scale division</translation>
    </message>
    <message>
        <source>Шум</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>Смещение катода|Смещение катода с оси анода в середине анода, мм (эффективный параметр)</source>
        <translation>Cathode offset|Offset of the cathode from the anode axis at the middle of the anode, mm (an effective parameter)</translation>
    </message>
    <message>
        <source>Изменение смещения|На сколько смещение катода меняется от одного конца анода до другого, мм: наклонённая или провисшая нить</source>
        <translation>Offset change|How much the cathode offset changes from one end of the anode to the other, mm: a tilted or sagging filament</translation>
    </message>
    <message>
        <source>Цена деления|Цена деления амперметра в долях тока насыщения I0; 0 — точные значения</source>
        <translation>Scale division|The ammeter scale division as a share of the saturation current I0; 0 gives exact values</translation>
    </message>
    <message>
        <source>Шум|Случайный разброс показаний в долях деления</source>
        <translation>Noise|Random scatter of the readings as a share of a division</translation>
    </message>
    <message>
        <source>Число витков N:</source>
        <translation>Number of turns N:</translation>
    </message>
    <message>
        <source>Длина катушки l:</source>
        <translation>Coil length l:</translation>
    </message>
    <message>
        <source>Диаметр катушки d:</source>
        <translation>Coil diameter d:</translation>
    </message>
    <message>
        <source>Длина анода La:</source>
        <translation>Anode length La:</translation>
    </message>
    <message>
        <source>Смещение катода δ:</source>
        <translation>Cathode offset δ:</translation>
    </message>
    <message>
        <source>Изменение смещения Δδ:</source>
        <translation>Offset change Δδ:</translation>
    </message>
    <message>
        <source>Цена деления, I0:</source>
        <translation>Scale division, I0:</translation>
    </message>
    <message>
        <source>Шум, деления:</source>
        <translation>Noise, divisions:</translation>
    </message>
    <message>
        <source>Ось графика:</source>
        <translation>Chart axis:</translation>
    </message>
    <message>
        <source>Постоянная катушки: %1 мТл/А</source>
        <translation>Coil constant: %1 mT/A</translation>
    </message>
    <message>
        <source>Ось графика</source>
        <translation>Chart axis</translation>
    </message>
</context>
<context>
    <name>ResultsWindow</name>
    <message>
        <source>Результаты измерений</source>
        <translation>Results of the measurements</translation>
    </message>
    <message>
        <source>Формула</source>
        <translation>Formula</translation>
    </message>
    <message>
        <source>Как вычисляется e/m</source>
        <translation>How e/m is calculated</translation>
    </message>
    <message>
        <source>Ряд</source>
        <translation>Series</translation>
    </message>
    <message>
        <source>Rc, мм</source>
        <translation>Rc, mm</translation>
    </message>
    <message>
        <source>Наклон k, В/мТл²</source>
        <translation>Slope k, V/mT²</translation>
    </message>
    <message>
        <source>Отклонение, %</source>
        <translation>Deviation, %</translation>
    </message>
    <message>
        <source>Результаты по рядам</source>
        <translation>Results by series</translation>
    </message>
    <message>
        <source>Среднее e/m</source>
        <translation>Mean e/m</translation>
    </message>
    <message>
        <source>Среднее e/m по всем полным рядам</source>
        <translation>Mean e/m over all complete series</translation>
    </message>
    <message>
        <source>Замечания</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>Пропущенные ряды и ячейки, которые не удалось прочитать</source>
        <translation>Skipped series and cells that could not be read</translation>
    </message>
    <message>
        <source>Ua от Bкр²·(Ra² − Rc²)²/(8·Ra²)</source>
        <translation>Ua against Bcr²·(Ra² − Rc²)²/(8·Ra²)</translation>
    </message>
    <message>
        <source>Bкр²·(Ra² − Rc²)²/(8·Ra²), 10⁻¹¹ Тл²·м²</source>
        <translation>Bcr²·(Ra² − Rc²)²/(8·Ra²), 10⁻¹¹ T²·m²</translation>
    </message>
    <message>
        <source>Ua, В</source>
        <translation>Ua, V</translation>
    </message>
    <message>
        <source>График Ua от приведённого Bкр²</source>
        <translation>Chart of Ua against the reduced Bcr²</translation>
    </message>
    <message>
        <source>При верных измерениях точки всех рядов лежат на одной прямой с наклоном e/m</source>
        <translation>With correct measurements the points of all series lie on one line with the slope e/m</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Нет ни одного полного ряда: e/m не вычислено.</source>
        <translation>No complete series: e/m not calculated.</translation>
    </message>
    <message>
        <source>по 1 ряду</source>
        <translation>over 1 series</translation>
    </message>
    <message>
        <source>по %1 рядам</source>
        <translation>over %1 series</translation>
    </message>
    <message>
        <source>%1: e/m = %2 Кл/кг; отклонение от %3 Кл/кг: %4 %</source>
        <translation>%1: e/m = %2 C/kg; deviation from %3 C/kg: %4 %</translation>
    </message>
    <message>
        <source>Замечаний нет.</source>
        <translation>No remarks.</translation>
    </message>
    <message>
        <source>Ряд %1</source>
        <translation>Series %1</translation>
    </message>
    <message>
        <source>Ряд %1, Rc = %2 мм</source>
        <translation>Series %1, Rc = %2 mm</translation>
    </message>
    <message>
        <source>e/m = %1 Кл/кг</source>
        <translation>e/m = %1 C/kg</translation>
    </message>
    <message>
        <source>e/m не вычислено</source>
        <translation>e/m not calculated</translation>
    </message>
    <message>
        <source>e/m = 8·Ra²·k / (Ra² − Rc²)², где k — наклон прямой Ua = k·Bкр², проведённой через начало координат по методу наименьших квадратов: k = Σ(Bкр²·Ua) / Σ(Bкр⁴); Bкр в Тл, Ra и Rc в м. Погрешность e/m: uA — из стандартной ошибки наклона (разброс точек), uB — из шага шкал (%1; u = шаг/√12), суммарная uc = √(uA² + uB²). Среднее по рядам взвешено по 1/uc². На графике все ряды ложатся на одну прямую Ua = (e/m)·Bкр²·(Ra² − Rc²)²/(8·Ra²).</source>
        <translation>e/m = 8·Ra²·k / (Ra² − Rc²)², where k is the slope of the line Ua = k·Bcr² drawn through the origin by least squares: k = Σ(Bcr²·Ua) / Σ(Bcr⁴); Bcr in T, Ra and Rc in m. Uncertainty of e/m: uA from the standard error of the slope (scatter of the points), uB from the scale steps (%1; u = step/√12), combined uc = √(uA² + uB²). The mean over series is weighted by 1/uc². On the chart every series falls on one line Ua = (e/m)·Bcr²·(Ra² − Rc²)²/(8·Ra²).</translation>
    </message>
    <message>
        <source>e/m ± uc, Кл/кг</source>
        <translation>e/m ± uc, C/kg</translation>
    </message>
    <message>
        <source>uA, Кл/кг</source>
        <translation>uA, C/kg</translation>
    </message>
    <message>
        <source>uB, Кл/кг</source>
        <translation>uB, C/kg</translation>
    </message>
    <message>
        <source>Наклон, e/m с суммарной погрешностью, её случайная и приборная части и отклонение от табличного значения для каждого полного ряда</source>
        <translation>Slope, e/m with its combined uncertainty, its random and instrumental parts, and the deviation from the reference for each complete series</translation>
    </message>
    <message>
        <source>Случайная, приборная, суммарная и расширенная погрешности среднего e/m и лежит ли табличное значение в пределах расширенной</source>
        <translation>Random, instrumental, combined and expanded uncertainties of the mean e/m, and whether the reference lies within the expanded one</translation>
    </message>
    <message>
        <source>Среднее взвешенное (веса 1/uc²) %1</source>
        <translation>Weighted mean (weights 1/uc²) %1</translation>
    </message>
    <message>
        <source>Среднее арифметическое %1 (разброс точек одного из рядов не оценить: они лежат точно на прямой)</source>
        <translation>Arithmetic mean %1 (one series&apos; scatter cannot be judged: its points lie exactly on a line)</translation>
    </message>
</context>
<context>
    <name>Roster</name>
    <message>
        <source>не удаётся прочитать список группы %1: %2</source>
        <translation>cannot read the roster %1: %2</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл слишком велик для списка группы (%1 байт)</source>
        <translation>too large for a class list (%1 bytes)</translation>
    </message>
    <message>
        <source>это не текст в кодировке UTF-8</source>
        <translation>not UTF-8 text</translation>
    </message>
    <message>
        <source>строка %1 не вида «фамилия имя;группа» или «фамилия имя;группа;код»</source>
        <translation>line %1 is not &quot;name;group&quot; nor &quot;name;group;id&quot;</translation>
    </message>
    <message>
        <source>в нём нет ни одного студента</source>
        <translation>no students in it</translation>
    </message>
</context>
<context>
    <name>SafeWrite</name>
    <message>
        <source>на этом месте папка</source>
        <translation>a folder is in its place</translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Туман</source>
        <translation>Fog</translation>
    </message>
    <message>
        <source>Оси координат</source>
        <translation>Coordinate axes</translation>
    </message>
    <message>
        <source>Индикатор магнитной индукции</source>
        <translation>Magnetic induction indicator</translation>
    </message>
    <message>
        <source>Траектория</source>
        <translation>Trajectory</translation>
    </message>
    <message>
        <source>Плоскость</source>
        <translation>Floor</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
</context>
<context>
    <name>SpokenText</name>
    <message>
        <source>ru</source>
        <comment>the code of the language the interface speaks</comment>
        <translation>en</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Ферулан</source>
        <translation>Ferulan</translation>
    </message>
    <message>
        <source>Определение удельного заряда электрона методом магнетрона</source>
        <translation>Determination of the specific charge of the electron by the magnetron method</translation>
    </message>
    <message>
        <source>Версия %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Магнетрон</source>
        <translation>Magnetron</translation>
    </message>
</context>
<context>
    <name>TFmSplash</name>
    <message>
        <source>Определение удельного заряда электрона методом магнетрона</source>
        <translation>Determination of the specific charge of the electron by the magnetron method</translation>
    </message>
</context>
<context>
    <name>TSDIAppForm</name>
    <message>
        <source>Главное меню</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Результаты измерений...</source>
        <translation>Measurement results...</translation>
    </message>
    <message>
        <source>Файл|Удельный заряд электрона по измерениям таблицы</source>
        <translation>File|Specific charge of the electron from the measurements in the table</translation>
    </message>
    <message>
        <source>Сохранить таблицу...</source>
        <translation>Save table...</translation>
    </message>
    <message>
        <source>Файл|Сохранить таблицу измерений в файл CSV</source>
        <translation>File|Save the measurement table to a CSV file</translation>
    </message>
    <message>
        <source>Сохранить график...</source>
        <translation>Save chart...</translation>
    </message>
    <message>
        <source>Файл|Сохранить график Ua(Bкр2) в файл PNG</source>
        <translation>File|Save the Ua(Bcr2) chart to a PNG file</translation>
    </message>
    <message>
        <source>Сохранить снимок...</source>
        <translation>Save snapshot...</translation>
    </message>
    <message>
        <source>Файл|Сохранить изображение окна модели в файл PNG</source>
        <translation>File|Save the picture of the model view to a PNG file</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>Файл|Выход</source>
        <translation>File|Exit</translation>
    </message>
    <message>
        <source>&amp;Опции</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>Опции</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Панель управления</source>
        <translation>&amp;Control panel</translation>
    </message>
    <message>
        <source>Опции|Панель управления</source>
        <translation>Options|Control panel</translation>
    </message>
    <message>
        <source>Панель &amp;инструментов</source>
        <translation>&amp;Tool bar</translation>
    </message>
    <message>
        <source>Опции|Панель инструментов</source>
        <translation>Options|Tool bar</translation>
    </message>
    <message>
        <source>&amp;Строка состояния</source>
        <translation>&amp;Status bar</translation>
    </message>
    <message>
        <source>Опции|Строка состояния</source>
        <translation>Options|Status bar</translation>
    </message>
    <message>
        <source>Сбросовая характеристика...</source>
        <translation>Cut-off characteristic...</translation>
    </message>
    <message>
        <source>Опции|Анодный ток в зависимости от B при тепловых скоростях электронов</source>
        <translation>Options|Anode current against B with thermal electron velocities</translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Справка...</source>
        <translation>Help contents...</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help contents</translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation>&amp;About...</translation>
    </message>
    <message>
        <source>Помощь|О программе</source>
        <translation>Help|About</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>&amp;Панель</source>
        <translation>&amp;Panel</translation>
    </message>
    <message>
        <source>Панель управления</source>
        <translation>Control panel</translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>3D Модель</source>
        <translation>3D Model</translation>
    </message>
    <message>
        <source>Графики и Таблица</source>
        <translation>Charts and Table</translation>
    </message>
    <message>
        <source>Окно проекции XoY</source>
        <translation>XoY projection window</translation>
    </message>
    <message>
        <source>Проекция XoY</source>
        <translation>XoY projection</translation>
    </message>
    <message>
        <source>Графики и  Таблица</source>
        <translation>Charts and  Table</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>View</translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Освещение</source>
        <translation>Lighting</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Старт</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Начать эксперимент</source>
        <translation>Start the experiment</translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Остановить эсперимент</source>
        <translation>Stop the experiment</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation>Exit the program</translation>
    </message>
    <message>
        <source>Страницы управления</source>
        <translation>Control pages</translation>
    </message>
    <message>
        <source>Определение удельного заряда электрона методом магнетрона</source>
        <translation>Determination of the specific charge of the electron by the magnetron method</translation>
    </message>
    <message>
        <source>модель.png</source>
        <translation>model.png</translation>
    </message>
    <message>
        <source>проекция.png</source>
        <translation>projection.png</translation>
    </message>
    <message>
        <source>Открыть работу...</source>
        <translation>Open work...</translation>
    </message>
    <message>
        <source>Файл|Открыть сохранённую работу</source>
        <translation>File|Open a saved work</translation>
    </message>
    <message>
        <source>Файл|Сохранить таблицу и настройки</source>
        <translation>File|Save the table and the settings</translation>
    </message>
    <message>
        <source>Сохранить отчёт...</source>
        <translation>Save report...</translation>
    </message>
    <message>
        <source>Файл|Сохранить отчёт в файл PDF</source>
        <translation>File|Save the report as a PDF file</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Файл|Напечатать отчёт</source>
        <translation>File|Print the report</translation>
    </message>
    <message>
        <source>П&amp;равка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>Правка</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Правка|Отменить</source>
        <translation>Edit|Undo the last table change</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Правка|Повторить</source>
        <translation>Edit|Redo the undone table change</translation>
    </message>
    <message>
        <source>Сохранить работу</source>
        <translation>Save work</translation>
    </message>
    <message>
        <source>Сохранить работу как...</source>
        <translation>Save work as...</translation>
    </message>
    <message>
        <source>Файл|Сохранить таблицу и настройки в другой файл</source>
        <translation>File|Save the table and the settings to another file</translation>
    </message>
    <message>
        <source>Другие кнопки</source>
        <translation>More buttons</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Задание...</source>
        <translation>Assignment...</translation>
    </message>
    <message>
        <source>Файл|Вариант установки по ключу курса, фамилии и группе</source>
        <translation>File|The apparatus variant from the course key, the student&apos;s name and group</translation>
    </message>
    <message>
        <source>Проверка работ...</source>
        <translation>Check hand-ins...</translation>
    </message>
    <message>
        <source>Файл|Проверить сданные работы группы по ключу курса</source>
        <translation>File|Check a class&apos;s handed-in work under the course key</translation>
    </message>
</context>
<context>
    <name>UaChart</name>
    <message>
        <source>График Ua(Bкр2)</source>
        <translation>Chart Ua(Bcr2)</translation>
    </message>
    <message>
        <source>Bкр² %1 мТл², Ua %2 В</source>
        <translation>Bcr² %1 mT², Ua %2 V</translation>
    </message>
    <message>
        <source>Ряд %1: %2</source>
        <translation>Series %1: %2</translation>
    </message>
    <message>
        <source>Bкр², мТл²</source>
        <translation>Bcr², mT²</translation>
    </message>
    <message>
        <source>Ua, В</source>
        <translation>Ua, V</translation>
    </message>
    <message>
        <source>График Ua от Bкр²</source>
        <translation>Chart of Ua against Bcr²</translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Больше</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation>Down</translation>
    </message>
</context>
<context>
    <name>ViewDescription</name>
    <message>
        <source>электрон достиг анода</source>
        <translation>the electron reached the anode</translation>
    </message>
    <message>
        <source>электрон вернулся к катоду</source>
        <translation>the electron came back to the cathode</translation>
    </message>
    <message>
        <source>электрон ещё не долетел ни до анода, ни до катода</source>
        <translation>the electron has reached neither the anode nor the cathode yet</translation>
    </message>
    <message>
        <source>%1. Электронов: %2. %3. Наибольший радиус траектории: %4 от Ra.</source>
        <translation>%1. Electrons: %2. %3. Largest radius of the path: %4 of Ra.</translation>
    </message>
    <message>
        <source>Эксперимент идёт</source>
        <translation>Experiment running</translation>
    </message>
    <message>
        <source>Эксперимент остановлен</source>
        <translation>Experiment stopped</translation>
    </message>
</context>
<context>
    <name>WorkFile</name>
    <message>
        <source>файл повреждён (%1, позиция %2)</source>
        <translation>the file is damaged (%1, position %2)</translation>
    </message>
    <message>
        <source>это не файл работы</source>
        <translation>this is not a work file</translation>
    </message>
    <message>
        <source>файл повреждён (нет номера версии)</source>
        <translation>the file is damaged (no version number)</translation>
    </message>
    <message>
        <source>файл записан более новой версией программы (формат %1, эта версия читает %2)</source>
        <translation>the file was written by a newer version of the program (format %1, this version reads %2)</translation>
    </message>
    <message>
        <source>файл повреждён (ячейка %1 в «%2»)</source>
        <translation>the file is damaged (cell %1 in &quot;%2&quot;)</translation>
    </message>
    <message>
        <source>файл повреждён (положение «%1»)</source>
        <translation>the file is damaged (position &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>файл повреждён (переключатель «%1»)</source>
        <translation>the file is damaged (switch &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>файл повреждён (поле «%1»)</source>
        <translation>the file is damaged (field &quot;%1&quot;)</translation>
    </message>
    <message>
        <source>файла нет</source>
        <translation>there is no such file</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл слишком велик для файла работы (%1 байт)</source>
        <translation>the file is too large for a work file (%1 bytes)</translation>
    </message>
    <message>
        <source>файл слишком велик для файла работы</source>
        <translation>the file is too large for a work file</translation>
    </message>
</context>
<context>
    <name>WorkSession</name>
    <message>
        <source>Не удалось сохранить работу в файл %1: %2.</source>
        <translation>Could not save the work to the file %1: %2.</translation>
    </message>
    <message>
        <source>Не удалось открыть работу %1: %2.</source>
        <translation>Could not open the work %1: %2.</translation>
    </message>
    <message>
        <source>Восстановить измерения от %1?</source>
        <translation>Restore the measurements from %1?</translation>
    </message>
    <message>
        <source>файл повреждён (положение «%1» %2 вне диапазона)</source>
        <translation>the file is damaged (position &quot;%1&quot; %2 out of range)</translation>
    </message>
    <message>
        <source>папка недоступна для записи</source>
        <translation>the folder cannot be written to</translation>
    </message>
    <message>
        <source>Резервная копия измерений не сохраняется в %1: %2. Сохраните работу командой «Сохранить работу».</source>
        <translation>The backup copy of the measurements is not being saved to %1: %2. Save the work with &quot;Save work&quot;.</translation>
    </message>
    <message>
        <source>Они не были сохранены в файл работы. Если нет, они будут храниться в файле %1 ещё %2 дней.</source>
        <translation>They were not saved to a work file. If not, they will be kept in the file %1 for %2 more days.</translation>
    </message>
    <message>
        <source>Резервная копия измерений повреждена и не может быть восстановлена. Она сохранена как %1.</source>
        <translation>The backup copy of the measurements is damaged and cannot be restored. It has been kept as %1.</translation>
    </message>
    <message>
        <source>измерения</source>
        <translation>the measurements</translation>
    </message>
    <message>
        <source>фамилия и группа</source>
        <translation>the name and group</translation>
    </message>
    <message>
        <source>задание</source>
        <translation>the assignment</translation>
    </message>
</context>
</TS>
