<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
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
</context>
<context>
    <name>MeasurementTable</name>
    <message>
        <source>Bкр</source>
        <translation>Bcr</translation>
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
        <source>Версия 1.0</source>
        <translation>Version 1.0</translation>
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
        <source>Сохранить работу...</source>
        <translation>Save work...</translation>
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
</context>
<context>
    <name>UaChart</name>
    <message>
        <source>График Ua(Bкр2)</source>
        <translation>Chart Ua(Bcr2)</translation>
    </message>
    <message>
        <source>График Ua от Bкр2</source>
        <translation>Chart of Ua against Bcr2</translation>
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
</context>
</TS>
