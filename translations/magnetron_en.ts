<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>CellStoreModel</name>
    <message>
        <source>ряд %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, ряд %2, измерение %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>пусто</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>Ошибка записи</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить таблицу</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Таблица CSV (*.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Рисунок PNG (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить снимок</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LightingPage</name>
    <message>
        <source>Освещение</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MeasurementPanel</name>
    <message>
        <source>Заполнить ряд %1, измерение %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ParameterPage</name>
    <message>
        <source>Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>миллиметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10&lt;sup&gt;-3&lt;/sup&gt; м</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>вольты</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10&lt;sup&gt;-3&lt;/sup&gt; Тл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>миллитесла</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Не удалось записать файл «%1».</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPage</name>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Туман</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Оси координат</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Индикатор магнитной индукции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Траектория</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Плоскость</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ферулан</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Определение удельного заряда электрона методом магнетрона</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Версия 1.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Магнетрон</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TSDIAppForm</name>
    <message>
        <source>Главное меню</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результаты измерений...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл|Удельный заряд электрона по измерениям таблицы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить таблицу...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл|Сохранить таблицу измерений в файл CSV</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить график...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл|Сохранить график Ua(Bкр2) в файл PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить снимок...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл|Сохранить изображение окна модели в файл PNG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл|Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Опции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опции</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Панель управления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опции|Панель управления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Панель &amp;инструментов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опции|Панель инструментов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Строка состояния</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опции|Строка состояния</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сбросовая характеристика...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Опции|Анодный ток в зависимости от B при тепловых скоростях электронов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;О программе...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Помощь|О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Панель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Панель управления</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка состояния</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3D Модель</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики и Таблица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Окно проекции XoY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проекция XoY</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Графики и  Таблица</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вид</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Параметры</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Освещение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Старт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Начать эксперимент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Стоп</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Остановить эсперимент</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выход из программы</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Страницы управления</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpDown</name>
    <message>
        <source>Больше</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Меньше</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ViewDescription</name>
    <message>
        <source>электрон достиг анода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>электрон вернулся к катоду</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>электрон ещё не долетел ни до анода, ни до катода</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1. Электронов: %2. %3. Наибольший радиус траектории: %4 от Ra.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент идёт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Эксперимент остановлен</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Определение удельного заряда электрона методом магнетрона</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
